// Anchors the shared precompiled header of the Qt headers.
