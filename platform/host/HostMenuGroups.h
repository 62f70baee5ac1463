// The host's built-in menu groups, in the order the host makes them.
#pragma once

// X(name)
#define QEN_HOST_MENU_GROUPS(X) \
  X("About") \
  X("Open Document") \
  X("Recent Files") \
  X("Close Document") \
  X("Device Central") \
  X("Save Document") \
  X("Save For") \
  X("Import") \
  X("Place Document") \
  X("Export Document") \
  X("Document Utilities") \
  X("Document Interchange") \
  X("Print") \
  X("Send Document") \
  X("Application Utilities") \
  X("Quit") \
  X("Edit") \
  X("Undo") \
  X("Paste Utilities") \
  X("Edit Utilities") \
  X("Edit Text") \
  X("Presets Group") \
  X("Select") \
  X("SelectExternal") \
  X("Same") \
  X("SelectObject") \
  X("Preferences") \
  X("Sync") \
  X("Clipboard") \
  X("Repeat") \
  X("Arrange Transform") \
  X("Arrange Move") \
  X("Arrange Group") \
  X("Arrange Attributes") \
  X("View Mode") \
  X("View Adornments") \
  X("View") \
  X("View Utilities") \
  X("View Extension") \
  X("View Snap") \
  X("Object Attributes") \
  X("Object Utilities") \
  X("Objects") \
  X("Objects Paths") \
  X("Objects Paths Popup") \
  X("Lock") \
  X("Hide") \
  X("Guides") \
  X("Masks") \
  X("Compound Paths") \
  X("ArtBoards") \
  X("Crop Marks") \
  X("Graphs") \
  X("Blocks") \
  X("Wrap") \
  X("Text Path Type") \
  X("Type Attributes") \
  X("Type Palettes") \
  X("Type Layout") \
  X("Type Utilities") \
  X("Type Plugins1") \
  X("Type Plugins2") \
  X("Type Asian Options") \
  X("Type Size Utilities") \
  X("Type Size") \
  X("Type Leading Utilities") \
  X("Type Leading") \
  X("Type Alignment") \
  X("Filter Utilities") \
  X("Effects") \
  X("Help Menu") \
  X("Hidden Other Select") \
  X("Hidden Other Text") \
  X("Hidden Other Object") \
  X("Hidden Other Palette") \
  X("Hidden Other Misc") \
  X("Window Utilities") \
  X("Application Container") \
  X("Tool Palettes") \
  X("Window Libraries") \
  X("Adobe Labs Menu Group") \
  X("Services Menu Group") \
  X("AIPlugin Document Info") \
  X("AIPlugin Object Raster") \
  X("Arrange Multiple Transform") \
  X("More Menus in the Object Path Popout") \
  X("AIEdit Colors SubMenu Group") \
  X("Adobe Color Harmony Editor Menu Group") \
  X("Adobe Color Filters Menu Group") \
  X("AIPlugin Document Support") \
  X("Adobe Plugin Asset Mgmt") \
  X("ScriptsMenuGroup") \
  X("WorkspacesMenuGroup") \
  X("WorkspacesCustomMenuGroup") \
  X("WorkspacesPresetsMenuGroup")
