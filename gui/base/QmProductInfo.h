#pragma once

// What the editor says about the product itself: the About window's title line and the web
// addresses behind the plug-in menu's site and contact items (the manual is a page of the
// bundle, QmManualPage). Kept in this one place so that a release changes them here only. The
// addresses are this project's own (under a domain reserved for naming examples, so they
// never lead to anybody else's site until the project has its own).
struct QmProductInfo
{
    static constexpr const char* titleLine = QM_PRODUCT_NAME " " QM_PRODUCT_VERSION " MIDI sequencer";
    static constexpr const char* siteAddress = "https://qm-plugins.example/";
    static constexpr const char* contactAddress = "https://qm-plugins.example/contact/";
};
