// The host's (caller, selector) pairs that have a message type, with their codes, in code order.
// X(code, caller, selector)
#pragma once

#define QEN_MESSAGE_TYPES(X) \
  X(10, "Action Manager", "Do Action") \
  X(20, "AI Annotation", "AI Draw") \
  X(30, "AI Annotation", "AI Invalidate") \
  X(40, "AI Clipboard", "AI Go") \
  X(50, "AI Clipboard", "AI Can Copy") \
  X(60, "AI Clipboard", "AI Clone") \
  X(70, "AI Clipboard", "AI Dispose") \
  X(80, "AI File Format", "AI Get Parameters") \
  X(81, "AI File Format", "AI Set Parameters") \
  X(90, "AI File Format", "AI Go") \
  X(100, "AI File Format", "AI Check") \
  X(110, "AI File Format", "AI Update AI140") \
  X(120, "AI Filter", "AI Get Parameters") \
  X(130, "AI Filter", "AI Go") \
  X(140, "AI Layer List", "AI Push Layer List") \
  X(150, "AI Layer List", "AI Pop Layer List") \
  X(160, "AI Layer List", "AI Delete Layer List") \
  X(170, "AI Live Effect", "AI Live Effect Edit Parameters") \
  X(180, "AI Live Effect", "AI Live Effect Go Live") \
  X(190, "AI Live Effect", "AI Live Effect Interpolate Parameters") \
  X(200, "AI Live Effect", "AI Live Effect Input Type") \
  X(210, "AI Live Effect", "AI Live Effect Convert Color Space") \
  X(220, "AI Live Effect", "AI Live Effect Scale Parameters") \
  X(230, "AI Live Effect", "AI Live Effect Handle Merge") \
  X(240, "AI Live Effect", "AI Live Effect Get SVG Filter") \
  X(250, "AI Live Effect", "AI Live Effect Adjust Colors") \
  X(260, "AI Live Effect", "AI Live Effect Is Compatible") \
  X(270, "AI Menu", "AI Go") \
  X(280, "AI Menu", "AI Update") \
  X(290, "AI Notifier", "AI Notify") \
  X(300, "AI Object Set", "AI Object Set Dispose Contents") \
  X(310, "AI Object Set", "AI Object Set Mark Usage") \
  X(320, "AI Object Set", "AI Object Set Update Internal") \
  X(330, "AI Object Set", "AI Object Set Update External") \
  X(340, "AI Object Set", "AI Object Set Purge") \
  X(350, "AI Object Set", "AI Object Set Change") \
  X(360, "AI Object Set", "AI Object Set Change Indirect") \
  X(370, "AI Object Set", "AI Object Set Copy") \
  X(380, "AI Object Set", "AI Object Set Initialization Done") \
  X(390, "AI Plugin Group", "AI Notify Edits") \
  X(400, "AI Plugin Group", "AI Update") \
  X(410, "AI Plugin Group", "AI Show Contents") \
  X(420, "AI Plugin Group", "AI Interpolate Data") \
  X(430, "AI Plugin Group", "AI Art Replace Symbol") \
  X(440, "AI Plugin Group", "AI Plugin Group Disallow Art Type") \
  X(450, "AI Plugin Group", "AI Plugin Group Perform Custom Hit Test") \
  X(460, "AI Plugin Group", "AI Plugin Group Collect Paint Styles") \
  X(470, "AI Plugin Group", "AI Plugin Group Apply Paint Styles") \
  X(480, "AI Plugin Group", "AI Plugin Group Adjust Colors") \
  X(490, "AI Plugin Group", "AI Plugin Group Show Contents") \
  X(500, "AI Preference", "Init Preference Panel") \
  X(510, "AI Preference", "Preference Dialog OK") \
  X(520, "AI Preference", "Preference Dialog Cancel") \
  X(530, "AI Preference", "Preference Dialog Upadate") \
  X(540, "AI Timer", "AI Go") \
  X(550, "AI Tool", "AI Edit Options") \
  X(560, "AI Tool", "AI Track Cursor") \
  X(570, "AI Tool", "AI Mouse Down") \
  X(580, "AI Tool", "AI Mouse Drag") \
  X(590, "AI Tool", "AI Mouse Up") \
  X(600, "AI Tool", "AI Select") \
  X(610, "AI Tool", "AI Reselect") \
  X(620, "AI Tool", "AI Deselect") \
  X(630, "AI Tool", "AI Decrease Diameter") \
  X(640, "AI Tool", "AI Increase Diameter") \
  X(650, "AI Tool", "AI Alternate Selection Tool Query") \
  X(660, "AI Tool", "AI Alternate Selection Tool Activate") \
  X(670, "AI Tool", "AI Alternate Selection Tool DeActivate") \
  X(680, "AI Toolbox", "AI Toolbox Start Toolbox") \
  X(690, "AI Toolbox", "AI Toolbox End Toolbox") \
  X(700, "AI Toolbox", "AI Toolbox Start Tool Group") \
  X(710, "AI Toolbox", "AI Toolbox End Tool Group") \
  X(720, "AI Toolbox", "AI Toolbox Start Tool Set") \
  X(730, "AI Toolbox", "AI Toolbox End Tool Set") \
  X(740, "AI Toolbox", "AI Toolbox Add Tool") \
  X(750, "AI Toolbox", "AI Toolbox Add Rollover") \
  X(760, "AI Toolbox", "AI Toolbox Tool Selected") \
  X(770, "AI Toolbox", "AI Toolbox Alternate Tool Action Selected") \
  X(780, "AI Toolbox", "AI Toolbox Cycle Tool") \
  X(790, "AI Toolbox", "AI Toolbox Soft Cycle Tool") \
  X(800, "AI Transform Again", "AI Go") \
  X(810, "Workspace Manager", "Write Workspace") \
  X(820, "Workspace Manager", "Restore Workspace") \
  X(830, "Workspace Manager", "Default Workspace") \
  X(840, "SP Access", "Reload") \
  X(850, "SP Cache", "Plug-in Purge") \
  X(860, "SP Access", "Unload") \
  X(870, "SP Adapters", "Start up") \
  X(880, "SP Adapters", "Shut down") \
  X(890, "SP Adapters", "Dispose info") \
  X(900, "SP Adapters", "Flush") \
  X(910, "SP Adapters", "Register plugins") \
  X(920, "SP Adapters", "Load plugin") \
  X(930, "SP Adapters", "Release plugin") \
  X(940, "SP Adapters", "Send message") \
  X(950, "SP Properties", "Acquire") \
  X(960, "SP Properties", "Release")
