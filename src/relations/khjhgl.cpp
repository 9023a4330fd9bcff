#include "khjhgl_logic.h"
