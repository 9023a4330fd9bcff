// Anchors the precompiled headers of the Qt headers (jxc_pch and jxc_logic_pch).
