// The host's built-in menu groups by code.
// X(code, name)
#pragma once

// Expands the given macro X once for each built-in group, in ascending code order, and puts
// nothing between the expansions, so X must add any comma or semicolon the use needs. For example,
// `#define X(code, name) case code: return name;` placed inside a switch maps each code to its
// name, so code 510 gives "ArtBoards". Codes rise by 10 from 10 to 960 but skip 880, so a code is
// not always its position times ten. No code or name appears twice.
#define QEN_BUILTIN_MENU_GROUPS(X) \
  X(10, "About") \
  X(20, "Open Document") \
  X(30, "Recent Files") \
  X(40, "Close Document") \
  X(50, "Device Central") \
  X(60, "Save Document") \
  X(70, "Save For") \
  X(80, "Import") \
  X(90, "Place Document") \
  X(100, "Export Document") \
  X(110, "Document Utilities") \
  X(120, "Document Interchange") \
  X(130, "Print") \
  X(140, "Send Document") \
  X(150, "Application Utilities") \
  X(160, "Quit") \
  X(170, "Edit") \
  X(180, "Undo") \
  X(190, "Paste Utilities") \
  X(200, "Edit Utilities") \
  X(210, "Edit Text") \
  X(220, "Presets Group") \
  X(230, "Select") \
  X(240, "SelectExternal") \
  X(250, "Same") \
  X(260, "SelectObject") \
  X(270, "Preferences") \
  X(280, "Sync") \
  X(290, "Clipboard") \
  X(300, "Repeat") \
  X(310, "Arrange Transform") \
  X(320, "Arrange Move") \
  X(330, "Arrange Group") \
  X(340, "Arrange Attributes") \
  X(350, "View Mode") \
  X(360, "View Adornments") \
  X(370, "View") \
  X(380, "View Utilities") \
  X(390, "View Extension") \
  X(400, "View Snap") \
  X(410, "Object Attributes") \
  X(420, "Object Utilities") \
  X(430, "Objects") \
  X(440, "Objects Paths") \
  X(450, "Objects Paths Popup") \
  X(460, "Lock") \
  X(470, "Hide") \
  X(480, "Guides") \
  X(490, "Masks") \
  X(500, "Compound Paths") \
  X(510, "ArtBoards") \
  X(520, "Crop Marks") \
  X(530, "Graphs") \
  X(540, "Blocks") \
  X(550, "Wrap") \
  X(560, "Text Path Type") \
  X(570, "Type Attributes") \
  X(580, "Type Palettes") \
  X(590, "Type Layout") \
  X(600, "Type Utilities") \
  X(610, "Type Plugins1") \
  X(620, "Type Plugins2") \
  X(630, "Type Asian Options") \
  X(640, "Type Size Utilities") \
  X(650, "Type Size") \
  X(660, "Type Leading Utilities") \
  X(670, "Type Leading") \
  X(680, "Type Alignment") \
  X(690, "Filter Utilities") \
  X(700, "Effects") \
  X(710, "Help Menu") \
  X(720, "Hidden Other Select") \
  X(730, "Hidden Other Text") \
  X(740, "Hidden Other Object") \
  X(750, "Hidden Other Palette") \
  X(760, "Hidden Other Misc") \
  X(770, "Window Utilities") \
  X(780, "Application Container") \
  X(790, "Tool Palettes") \
  X(800, "Window Libraries") \
  X(810, "Adobe Labs Menu Group") \
  X(820, "Services Menu Group") \
  X(830, "AIPlugin Document Info") \
  X(840, "AIPlugin Object Raster") \
  X(850, "Arrange Multiple Transform") \
  X(860, "More Menus in the Object Path Popout") \
  X(870, "AIEdit Colors SubMenu Group") \
  X(890, "Adobe Color Harmony Editor Menu Group") \
  X(900, "Adobe Color Filters Menu Group") \
  X(910, "AIPlugin Document Support") \
  X(920, "Adobe Plugin Asset Mgmt") \
  X(930, "ScriptsMenuGroup") \
  X(940, "WorkspacesMenuGroup") \
  X(950, "WorkspacesCustomMenuGroup") \
  X(960, "WorkspacesPresetsMenuGroup")
