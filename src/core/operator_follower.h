#pragma once
// A copy of the program follows its operator from the first key press or click of each
// action: a line typed or a box filled outside a posting's transaction is then written
// under his name as stored now, not the one he logged in with (see session_logic.h).

namespace jxc {

// Installs the follower on the application once; later calls do nothing.
void InstallOperatorFollower();

}  // namespace jxc
