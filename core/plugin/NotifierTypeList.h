// The host notifier names the framework knows, with their notifier type codes: the general
// notifiers, then the commands' before and after notifiers.
// X(code, name)
#pragma once

// An X-macro: each X(code, name) pairs a notifier type code with the full host notifier name.
// Codes are unique and ascending, with general notifiers below 1000 and command notifiers from
// 1000 on, mostly as a Before and After pair ten apart. The expansion puts no separator between
// entries, so X must supply its own, such as a trailing comma or a whole case. Not every name ends
// in " Notifier", so each string is the complete host name exactly as written.
#define QEN_NOTIFIER_TYPES(X) \
  X(10, "AI Art Selection Changed Notifier") \
  X(11, "AI Art Objects Changed Notifier") \
  X(20, "AI Art Custom Color Changed Notifier") \
  X(30, "AI Art Properties Changed Notifier") \
  X(40, "AI Art Style Focus Changed Notifier") \
  X(50, "AI Edit Transparency Notifier") \
  X(60, "AI Art Gradient Changed Notifier") \
  X(70, "AI Art Pattern Changed Notifier") \
  X(80, "AI Art Symbol Set Changed Notifier") \
  X(90, "AI Art Symbol Set Detailed Change Notifier") \
  X(100, "AI Art Symbol List Changed Notifier") \
  X(110, "AI Art Symbol Double Clicked Notifier") \
  X(120, "AI Isolation Mode Changed Notifier") \
  X(130, "AI Before Isolation Mode Changed Notifier") \
  X(140, "AI Current Layer Notifier") \
  X(150, "AI Layer Deletion Notifier") \
  X(160, "AI Layer Set Notifier") \
  X(170, "AI Layer Options Notifier") \
  X(180, "AI Edit Layer List Changed Notifier") \
  X(190, "AI Document Changed Notifier") \
  X(200, "AI Document About To Close Notifier") \
  X(210, "AI Document Closed Notifier") \
  X(220, "AI Document Opened Notifier") \
  X(225, "AI Document Saved Notifier") \
  X(230, "AI Document New Notifier") \
  X(240, "AI Document Color Model Changed Notifier") \
  X(250, "AI Document Profiles Changed Notifier") \
  X(260, "AI Document Spot Color Mode Changed Notifier") \
  X(270, "AI Document Ruler Unit Changed Notifier") \
  X(280, "AI Document Write Preprocess Notifier") \
  X(290, "AI Document Write Postprocess Notifier") \
  X(295, "AI Document Write On Disk Complete Notifier") \
  X(296, "AI Document Write On Disk Failed Notifier") \
  X(300, "AI Document Crop Area Modified Notifier") \
  X(310, "AI Document Ruler Origin Changed Notifier") \
  X(320, "AI Document Bleed Value Changed Notifier") \
  X(330, "AI Document Transparency Grid Notifier") \
  X(340, "AI ATE Document Resource Changed Notifier") \
  X(350, "AI File Format Document Opened Notifier") \
  X(360, "AI File Format Link Update Notifier") \
  X(370, "AI Document View Changed Notifier") \
  X(380, "AI Document View Invalid Rect Changed Notifier") \
  X(390, "AI Document View Style Changed Notifier") \
  X(400, "AI Document View Style Active View Changed Notifier") \
  X(405, "AI Document View Trim View State Changed Notifier") \
  X(410, "AI Document View Plate State Changed Notifier") \
  X(413, "AI Document View Edges Visibility Change Notifier") \
  X(416, "AI Document View Title Changed Notifier") \
  X(420, "AI Invalidate By Scroll Notifier") \
  X(430, "AI Current Font Changed Notifier") \
  X(440, "AI Current Font Size Changed Notifier") \
  X(450, "AI Font List Changed Notifier") \
  X(460, "AI Begin Import CompFont Notifier") \
  X(470, "AI End Import CompFont Notifier") \
  X(480, "AI Tool Selected Notifier") \
  X(490, "AI Tool Deselected Notifier") \
  X(500, "AI Tool Clear State Notifier") \
  X(510, "AI Tool Title Changed Notifier") \
  X(520, "AI Tool Tooltip Changed Notifier") \
  X(540, "AI Tool Changed Notifier") \
  X(550, "AI Tool Window Changed Notifier") \
  X(560, "AI Tool Suspend Notifier") \
  X(570, "AI Tool Resume Notifier") \
  X(580, "AI Tablet Pointer Type Changed Notifier") \
  X(590, "AI Tool Modifiers Changed Notifier") \
  X(600, "AI Tool Suspended by Spacebar Notifier") \
  X(610, "AI Tool Resumed by Spacebar Notifier") \
  X(620, "AI Tool Suspended by Cmd Key Notifier") \
  X(630, "AI Tool Resumed by Cmd Key Notifier") \
  X(640, "AI User Tool Changed Notifier") \
  X(650, "AI Eyedropper Drag Notifier") \
  X(660, "AI Drawing Mode Changed Notifier") \
  X(670, "AI Current Coordinate System Changed Notifier") \
  X(680, "AI Perspective Parameters Changed Notifier") \
  X(690, "AI Perspective Grid Visibility Changed Notifier") \
  X(700, "AI Update PathStyle Notifier") \
  X(710, "AI Paint Style Fill Stroke Changed Notifier") \
  X(720, "AI Paint Style Gradient Stop Changed Notifier") \
  X(730, "AI Named Style List Changed Notifier") \
  X(740, "AI Begin Import Styles Notifier") \
  X(750, "AI End Import Styles Notifier") \
  X(760, "AI Color Calibration Changed Notifier") \
  X(770, "AI Replace Color Notifier") \
  X(780, "AI Swatch Library Changed Notifier") \
  X(790, "AI Tag Changed Notifier") \
  X(800, "AI XML Name Changed Notifier") \
  X(810, "AI All Plug-ins Started Notifier") \
  X(820, "AI All Plug-ins Stopping Notifier") \
  X(830, "AI CSXS PlugPlug Setup Complete") \
  X(840, "AI Launch Project Bridge Notifier") \
  X(850, "AI Current Language Changed Notifier") \
  X(860, "AI Menu Changed Notifier") \
  X(870, "AI Preference Changed Notifier") \
  X(880, "AI UI Brightness Changed Notifier") \
  X(890, "AI Metadata Sync Notifier") \
  X(900, "AI Action Manager PlayActionEvent Done Notifier") \
  X(910, "AI Alignment Key Art Changed Notifier") \
  X(920, "AI Object Set Changed Notifier") \
  X(930, "AI Slicing Changed") \
  X(940, "AI SVG Filter Changed Notifier") \
  X(950, "AI SVG Filter Added Notifier") \
  X(960, "AI Vectorize Update Notifier") \
  X(1000, "AI Command Notifier: Before About Illustrator") \
  X(1010, "AI Command Notifier: After About Illustrator") \
  X(1020, "AI Command Notifier: Before New") \
  X(1030, "AI Command Notifier: After New") \
  X(1040, "AI Command Notifier: Before Open") \
  X(1050, "AI Command Notifier: After Open") \
  X(1060, "AI Command Notifier: Before Save") \
  X(1070, "AI Command Notifier: After Save") \
  X(1080, "AI Command Notifier: Before Save As") \
  X(1090, "AI Command Notifier: After Save As") \
  X(1100, "AI Command Notifier: Before Save A Copy As") \
  X(1110, "AI Command Notifier: After Save A Copy As") \
  X(1120, "AI Command Notifier: Before Revert To Saved") \
  X(1130, "AI Command Notifier: After Revert To Saved") \
  X(1140, "AI Command Notifier: Before Close") \
  X(1150, "AI Command Notifier: After Close") \
  X(1160, "AI Command Notifier: Before Quit") \
  X(1170, "AI Command Notifier: After Quit") \
  X(1180, "AI Command Notifier: Before Page Setup") \
  X(1190, "AI Command Notifier: After Page Setup") \
  X(1200, "AI Command Notifier: Before Export") \
  X(1210, "AI Command Notifier: After Export") \
  X(1220, "AI Command Notifier: Before Print") \
  X(1230, "AI Command Notifier: After Print") \
  X(1240, "AI Command Notifier: Before Preferences") \
  X(1250, "AI Command Notifier: After Preferences") \
  X(1260, "AI Command Notifier: Before Grid Preferences") \
  X(1270, "AI Command Notifier: After Grid Preferences") \
  X(1280, "AI Command Notifier: Before Hyphenation Preferences") \
  X(1290, "AI Command Notifier: After Hyphenation Preferences") \
  X(1300, "AI Command Notifier: Before Plugins Folder Preferences") \
  X(1310, "AI Command Notifier: After Plugins Folder Preferences") \
  X(1320, "AI Command Notifier: Before Color Matching Preferences") \
  X(1330, "AI Command Notifier: After Color Matching Preferences") \
  X(1340, "AI Command Notifier: Before Separation Setup") \
  X(1350, "AI Command Notifier: After Separation Setup") \
  X(1360, "AI Command Notifier: Before Undo") \
  X(1370, "AI Command Notifier: After Undo") \
  X(1380, "AI Command Notifier: Before Redo") \
  X(1390, "AI Command Notifier: After Redo") \
  X(1400, "AI Command Notifier: Before Cut") \
  X(1410, "AI Command Notifier: After Cut") \
  X(1420, "AI Command Notifier: Before Copy") \
  X(1430, "AI Command Notifier: After Copy") \
  X(1440, "AI Command Notifier: Before Paste") \
  X(1450, "AI Command Notifier: After Paste") \
  X(1460, "AI Command Notifier: Before Paste in Front") \
  X(1470, "AI Command Notifier: After Paste in Front") \
  X(1480, "AI Command Notifier: Before Paste in Back") \
  X(1490, "AI Command Notifier: After Paste in Back") \
  X(1493, "AI Command Notifier: Before Paste in Place") \
  X(1494, "AI Command Notifier: After Paste in Place") \
  X(1497, "AI Command Notifier: Before Paste in All Artboards") \
  X(1498, "AI Command Notifier: After Paste in All Artboards") \
  X(1500, "AI Command Notifier: Before Cut Picture") \
  X(1510, "AI Command Notifier: After Cut Picture") \
  X(1520, "AI Command Notifier: Before Copy Picture") \
  X(1530, "AI Command Notifier: After Copy Picture") \
  X(1540, "AI Command Notifier: After Alt/Option Drag Copy") \
  X(1550, "AI Command Notifier: Before Select All") \
  X(1560, "AI Command Notifier: After Select All") \
  X(1570, "AI Command Notifier: Before Deselect All") \
  X(1580, "AI Command Notifier: After Deselect All") \
  X(1590, "AI Command Notifier: Before Clear") \
  X(1600, "AI Command Notifier: After Clear") \
  X(1610, "AI Command Notifier: Before Select Window") \
  X(1620, "AI Command Notifier: After Select Window") \
  X(1630, "AI Command Notifier: Before Selecte File 1") \
  X(1640, "AI Command Notifier: After Selecte File 1") \
  X(1650, "AI Command Notifier: Before Selecte File 2") \
  X(1660, "AI Command Notifier: After Selecte File 2") \
  X(1670, "AI Command Notifier: Before Selecte File 3") \
  X(1680, "AI Command Notifier: After Selecte File 3") \
  X(1690, "AI Command Notifier: Before Selecte File 4") \
  X(1700, "AI Command Notifier: After Selecte File 4") \
  X(1710, "AI Command Notifier: Before Move Objects") \
  X(1720, "AI Command Notifier: After Move Objects") \
  X(1730, "AI Command Notifier: Before Transform Again") \
  X(1740, "AI Command Notifier: After Transform Again") \
  X(1750, "AI Command Notifier: Before Transform - Rotate") \
  X(1760, "AI Command Notifier: After Transform - Rotate") \
  X(1770, "AI Command Notifier: Before Transform - Reflect") \
  X(1780, "AI Command Notifier: After Transform - Reflect") \
  X(1790, "AI Command Notifier: Before Transform - Scale") \
  X(1800, "AI Command Notifier: After Transform - Scale") \
  X(1810, "AI Command Notifier: Before Transform - Shear") \
  X(1820, "AI Command Notifier: After Transform - Shear") \
  X(1830, "AI Command Notifier: Before Send to Front") \
  X(1840, "AI Command Notifier: After Send to Front") \
  X(1850, "AI Command Notifier: Before Send Forward") \
  X(1860, "AI Command Notifier: After Send Forward") \
  X(1870, "AI Command Notifier: Before Send Backward") \
  X(1880, "AI Command Notifier: After Send Backward") \
  X(1890, "AI Command Notifier: Before Send to Back") \
  X(1900, "AI Command Notifier: After Send to Back") \
  X(1910, "AI Command Notifier: Before Group") \
  X(1920, "AI Command Notifier: After Group") \
  X(1930, "AI Command Notifier: Before Ungroup") \
  X(1940, "AI Command Notifier: After Ungroup") \
  X(1950, "AI Command Notifier: Before Lock") \
  X(1960, "AI Command Notifier: After Lock") \
  X(1970, "AI Command Notifier: Before Unlock All") \
  X(1980, "AI Command Notifier: After Unlock All") \
  X(1990, "AI Command Notifier: Before Hide") \
  X(2000, "AI Command Notifier: After Hide") \
  X(2010, "AI Command Notifier: Before Unhide All") \
  X(2020, "AI Command Notifier: After Unhide All") \
  X(2030, "AI Command Notifier: Before Add Anchor Points2") \
  X(2040, "AI Command Notifier: After Add Anchor Points2") \
  X(2050, "AI Command Notifier: Before Remove Anchor Points menu") \
  X(2060, "AI Command Notifier: After Remove Anchor Points menu") \
  X(2070, "AI Command Notifier: Before Type Outlines") \
  X(2080, "AI Command Notifier: After Type Outlines") \
  X(2090, "AI Command Notifier: Before Join") \
  X(2100, "AI Command Notifier: After Join") \
  X(2110, "AI Command Notifier: Before Average") \
  X(2120, "AI Command Notifier: After Average") \
  X(2130, "AI Command Notifier: Before Make Text Wrap") \
  X(2140, "AI Command Notifier: After Make Text Wrap") \
  X(2150, "AI Command Notifier: Before Release Text Wrap") \
  X(2160, "AI Command Notifier: After Release Text Wrap") \
  X(2170, "AI Command Notifier: Before Make Mask") \
  X(2180, "AI Command Notifier: After Make Mask") \
  X(2190, "AI Command Notifier: Before Release Mask") \
  X(2200, "AI Command Notifier: After Release Mask") \
  X(2210, "AI Command Notifier: Before Make Compound Path") \
  X(2220, "AI Command Notifier: After Make Compound Path") \
  X(2230, "AI Command Notifier: Before Release Compound Path") \
  X(2240, "AI Command Notifier: After Release Compound Path") \
  X(2250, "AI Command Notifier: Before Make Crop Marks") \
  X(2260, "AI Command Notifier: After Make Crop Marks") \
  X(2270, "AI Command Notifier: Before Release Crop Marks") \
  X(2280, "AI Command Notifier: After Release Crop Marks") \
  X(2290, "AI Command Notifier: Before Text Font") \
  X(2300, "AI Command Notifier: After Text Font") \
  X(2310, "AI Command Notifier: Before Text Size") \
  X(2320, "AI Command Notifier: After Text Size") \
  X(2330, "AI Command Notifier: Before Line Spacing") \
  X(2340, "AI Command Notifier: After Line Spacing") \
  X(2350, "AI Command Notifier: Before Text Alignment") \
  X(2360, "AI Command Notifier: After Text Alignment") \
  X(2370, "AI Command Notifier: Before Tracking/Kerning") \
  X(2380, "AI Command Notifier: After Tracking/Kerning") \
  X(2390, "AI Command Notifier: Before Word Spacing") \
  X(2400, "AI Command Notifier: After Word Spacing") \
  X(2410, "AI Command Notifier: Before Discretionary Hyphen") \
  X(2420, "AI Command Notifier: After Discretionary Hyphen") \
  X(2430, "AI Command Notifier: Before Link Text") \
  X(2440, "AI Command Notifier: After Link Text") \
  X(2450, "AI Command Notifier: Before Unlink Text") \
  X(2460, "AI Command Notifier: After Unlink Text") \
  X(2470, "AI Command Notifier: Before Text Orientation") \
  X(2480, "AI Command Notifier: After Text Orientation") \
  X(2490, "AI Command Notifier: Before Glyph Substitution Options") \
  X(2500, "AI Command Notifier: After Glyph Substitution Options") \
  X(2510, "AI Command Notifier: Before Set Graph Style") \
  X(2520, "AI Command Notifier: After Set Graph Style") \
  X(2530, "AI Command Notifier: Before Edit Graph Data") \
  X(2540, "AI Command Notifier: After Edit Graph Data") \
  X(2550, "AI Command Notifier: Before Define Graph Design") \
  X(2560, "AI Command Notifier: After Define Graph Design") \
  X(2570, "AI Command Notifier: Before Set Bar Design") \
  X(2580, "AI Command Notifier: After Set Bar Design") \
  X(2590, "AI Command Notifier: Before Set Icon Design") \
  X(2600, "AI Command Notifier: After Set Icon Design") \
  X(2610, "AI Command Notifier: Before Show/Hide Rulers") \
  X(2620, "AI Command Notifier: After Show/Hide Rulers") \
  X(2630, "AI Command Notifier: Before Show/Hide Guides") \
  X(2640, "AI Command Notifier: After Show/Hide Guides") \
  X(2650, "AI Command Notifier: Before Lock/Unlock Guides") \
  X(2660, "AI Command Notifier: After Lock/Unlock Guides") \
  X(2670, "AI Command Notifier: Before Make Guides") \
  X(2680, "AI Command Notifier: After Make Guides") \
  X(2690, "AI Command Notifier: Before Release Guides") \
  X(2700, "AI Command Notifier: After Release Guides") \
  X(2710, "AI Command Notifier: Before Show/Hide Grid") \
  X(2720, "AI Command Notifier: After Show/Hide Grid") \
  X(2730, "AI Command Notifier: Before Enable/Disable Grid Snap") \
  X(2740, "AI Command Notifier: After Enable/Disable Grid Snap") \
  X(2750, "AI Command Notifier: Before New View Snap") \
  X(2760, "AI Command Notifier: After New View Snap") \
  X(2770, "AI Command Notifier: Before Edit View Snap") \
  X(2780, "AI Command Notifier: After Edit View Snap") \
  X(2790, "AI Command Notifier: Before Artwork Mode") \
  X(2800, "AI Command Notifier: After Artwork Mode") \
  X(2810, "AI Command Notifier: Before Preview Mode") \
  X(2820, "AI Command Notifier: After Preview Mode") \
  X(2830, "AI Command Notifier: Before Fit Headline") \
  X(2840, "AI Command Notifier: After Fit Headline") \
  X(2850, "AI Command Notifier: Before Show/Hide Edges") \
  X(2860, "AI Command Notifier: After Show/Hide Edges") \
  X(2870, "AI Command Notifier: Before Show/Hide Page Tiling") \
  X(2880, "AI Command Notifier: After Show/Hide Page Tiling") \
  X(2890, "AI Command Notifier: Before Show/Hide Template") \
  X(2900, "AI Command Notifier: After Show/Hide Template") \
  X(2910, "AI Command Notifier: Before Zoom In") \
  X(2920, "AI Command Notifier: After Zoom In") \
  X(2930, "AI Command Notifier: Before Zoom Out") \
  X(2940, "AI Command Notifier: After Zoom Out") \
  X(2950, "AI Command Notifier: Before Reduce To Fit") \
  X(2960, "AI Command Notifier: After Reduce To Fit") \
  X(2970, "AI Command Notifier: Before Actual Size") \
  X(2980, "AI Command Notifier: After Actual Size") \
  X(2990, "AI Command Notifier: Before New View") \
  X(3000, "AI Command Notifier: After New View") \
  X(3010, "AI Command Notifier: Before Arrange Windows - Cascade") \
  X(3020, "AI Command Notifier: After Arrange Windows - Cascade") \
  X(3030, "AI Command Notifier: Before Arrange Windows - Vertical") \
  X(3040, "AI Command Notifier: After Arrange Windows - Vertical") \
  X(3050, "AI Command Notifier: Before Arrange Windows - Horizontal") \
  X(3060, "AI Command Notifier: After Arrange Windows - Horizontal") \
  X(3070, "AI Command Notifier: Before Arrange Icons") \
  X(3080, "AI Command Notifier: After Arrange Icons") \
  X(3090, "AI Command Notifier: Before Set Note") \
  X(3100, "AI Command Notifier: After Set Note") \
  X(3110, "AI Command Notifier: Before New Multiple Master Instance") \
  X(3120, "AI Command Notifier: After New Multiple Master Instance") \
  X(3130, "AI Command Notifier: Before Show/Hide Artboard Rulers") \
  X(3140, "AI Command Notifier: After Show/Hide Artboard Rulers") \
  X(3150, "AI Command Notifier: Before Expand3") \
  X(3160, "AI Command Notifier: After Expand3") \
  X(3170, "AI Command Notifier: Before Rasterize 8 menu item") \
  X(3180, "AI Command Notifier: After Rasterize 8 menu item")
