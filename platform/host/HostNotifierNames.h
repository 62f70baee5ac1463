// The notifier names the host sends: its general notifiers, and for each command a notifier before
// and one after it ("AI Command Notifier: Before Cut", "AI Command Notifier: After Cut").
#pragma once

// X(name)
#define QEN_HOST_NOTIFIERS(X) \
  X("AI Art Selection Changed Notifier") \
  X("AI Art Objects Changed Notifier") \
  X("AI Art Custom Color Changed Notifier") \
  X("AI Art Properties Changed Notifier") \
  X("AI Art Style Focus Changed Notifier") \
  X("AI Edit Transparency Notifier") \
  X("AI Art Gradient Changed Notifier") \
  X("AI Art Pattern Changed Notifier") \
  X("AI Art Symbol Set Changed Notifier") \
  X("AI Art Symbol Set Detailed Change Notifier") \
  X("AI Art Symbol List Changed Notifier") \
  X("AI Art Symbol Double Clicked Notifier") \
  X("AI Isolation Mode Changed Notifier") \
  X("AI Before Isolation Mode Changed Notifier") \
  X("AI Current Layer Notifier") \
  X("AI Layer Deletion Notifier") \
  X("AI Layer Set Notifier") \
  X("AI Layer Options Notifier") \
  X("AI Edit Layer List Changed Notifier") \
  X("AI Document Changed Notifier") \
  X("AI Document About To Close Notifier") \
  X("AI Document Closed Notifier") \
  X("AI Document Opened Notifier") \
  X("AI Document Saved Notifier") \
  X("AI Document New Notifier") \
  X("AI Document Color Model Changed Notifier") \
  X("AI Document Profiles Changed Notifier") \
  X("AI Document Spot Color Mode Changed Notifier") \
  X("AI Document Ruler Unit Changed Notifier") \
  X("AI Document Write Preprocess Notifier") \
  X("AI Document Write Postprocess Notifier") \
  X("AI Document Write On Disk Complete Notifier") \
  X("AI Document Write On Disk Failed Notifier") \
  X("AI Document Crop Area Modified Notifier") \
  X("AI Document Ruler Origin Changed Notifier") \
  X("AI Document Bleed Value Changed Notifier") \
  X("AI Document Transparency Grid Notifier") \
  X("AI ATE Document Resource Changed Notifier") \
  X("AI File Format Document Opened Notifier") \
  X("AI File Format Link Update Notifier") \
  X("AI Document View Changed Notifier") \
  X("AI Document View Invalid Rect Changed Notifier") \
  X("AI Document View Style Changed Notifier") \
  X("AI Document View Style Active View Changed Notifier") \
  X("AI Document View Trim View State Changed Notifier") \
  X("AI Document View Plate State Changed Notifier") \
  X("AI Document View Edges Visibility Change Notifier") \
  X("AI Document View Title Changed Notifier") \
  X("AI Invalidate By Scroll Notifier") \
  X("AI Current Font Changed Notifier") \
  X("AI Current Font Size Changed Notifier") \
  X("AI Font List Changed Notifier") \
  X("AI Begin Import CompFont Notifier") \
  X("AI End Import CompFont Notifier") \
  X("AI Tool Selected Notifier") \
  X("AI Tool Deselected Notifier") \
  X("AI Tool Clear State Notifier") \
  X("AI Tool Title Changed Notifier") \
  X("AI Tool Tooltip Changed Notifier") \
  X("AI Tool Changed Notifier") \
  X("AI Tool Window Changed Notifier") \
  X("AI Tool Suspend Notifier") \
  X("AI Tool Resume Notifier") \
  X("AI Tablet Pointer Type Changed Notifier") \
  X("AI Tool Modifiers Changed Notifier") \
  X("AI Tool Suspended by Spacebar Notifier") \
  X("AI Tool Resumed by Spacebar Notifier") \
  X("AI Tool Suspended by Cmd Key Notifier") \
  X("AI Tool Resumed by Cmd Key Notifier") \
  X("AI User Tool Changed Notifier") \
  X("AI Eyedropper Drag Notifier") \
  X("AI Drawing Mode Changed Notifier") \
  X("AI Current Coordinate System Changed Notifier") \
  X("AI Perspective Parameters Changed Notifier") \
  X("AI Perspective Grid Visibility Changed Notifier") \
  X("AI Update PathStyle Notifier") \
  X("AI Paint Style Fill Stroke Changed Notifier") \
  X("AI Paint Style Gradient Stop Changed Notifier") \
  X("AI Named Style List Changed Notifier") \
  X("AI Begin Import Styles Notifier") \
  X("AI End Import Styles Notifier") \
  X("AI Color Calibration Changed Notifier") \
  X("AI Replace Color Notifier") \
  X("AI Swatch Library Changed Notifier") \
  X("AI Tag Changed Notifier") \
  X("AI XML Name Changed Notifier") \
  X("AI All Plug-ins Started Notifier") \
  X("AI All Plug-ins Stopping Notifier") \
  X("AI CSXS PlugPlug Setup Complete") \
  X("AI Launch Project Bridge Notifier") \
  X("AI Current Language Changed Notifier") \
  X("AI Menu Changed Notifier") \
  X("AI Preference Changed Notifier") \
  X("AI UI Brightness Changed Notifier") \
  X("AI Metadata Sync Notifier") \
  X("AI Action Manager PlayActionEvent Done Notifier") \
  X("AI Alignment Key Art Changed Notifier") \
  X("AI Object Set Changed Notifier") \
  X("AI Slicing Changed") \
  X("AI SVG Filter Changed Notifier") \
  X("AI SVG Filter Added Notifier") \
  X("AI Vectorize Update Notifier")

// X(command)
#define QEN_HOST_COMMAND_NOTIFIERS(X) \
  X("About Illustrator") \
  X("New") \
  X("Open") \
  X("Save") \
  X("Save As") \
  X("Save A Copy As") \
  X("Revert To Saved") \
  X("Close") \
  X("Quit") \
  X("Page Setup") \
  X("Export") \
  X("Print") \
  X("Preferences") \
  X("Grid Preferences") \
  X("Hyphenation Preferences") \
  X("Plugins Folder Preferences") \
  X("Color Matching Preferences") \
  X("Separation Setup") \
  X("Undo") \
  X("Redo") \
  X("Cut") \
  X("Copy") \
  X("Paste") \
  X("Paste in Front") \
  X("Paste in Back") \
  X("Paste in Place") \
  X("Paste in All Artboards") \
  X("Cut Picture") \
  X("Copy Picture") \
  X("Alt/Option Drag Copy") \
  X("Select All") \
  X("Deselect All") \
  X("Clear") \
  X("Select Window") \
  X("Selecte File 1") \
  X("Selecte File 2") \
  X("Selecte File 3") \
  X("Selecte File 4") \
  X("Move Objects") \
  X("Transform Again") \
  X("Transform - Rotate") \
  X("Transform - Reflect") \
  X("Transform - Scale") \
  X("Transform - Shear") \
  X("Send to Front") \
  X("Send Forward") \
  X("Send Backward") \
  X("Send to Back") \
  X("Group") \
  X("Ungroup") \
  X("Lock") \
  X("Unlock All") \
  X("Hide") \
  X("Unhide All") \
  X("Add Anchor Points2") \
  X("Remove Anchor Points menu") \
  X("Type Outlines") \
  X("Join") \
  X("Average") \
  X("Make Text Wrap") \
  X("Release Text Wrap") \
  X("Make Mask") \
  X("Release Mask") \
  X("Make Compound Path") \
  X("Release Compound Path") \
  X("Make Crop Marks") \
  X("Release Crop Marks") \
  X("Text Font") \
  X("Text Size") \
  X("Line Spacing") \
  X("Text Alignment") \
  X("Tracking/Kerning") \
  X("Word Spacing") \
  X("Discretionary Hyphen") \
  X("Link Text") \
  X("Unlink Text") \
  X("Text Orientation") \
  X("Glyph Substitution Options") \
  X("Set Graph Style") \
  X("Edit Graph Data") \
  X("Define Graph Design") \
  X("Set Bar Design") \
  X("Set Icon Design") \
  X("Show/Hide Rulers") \
  X("Show/Hide Guides") \
  X("Lock/Unlock Guides") \
  X("Make Guides") \
  X("Release Guides") \
  X("Show/Hide Grid") \
  X("Enable/Disable Grid Snap") \
  X("New View Snap") \
  X("Edit View Snap") \
  X("Artwork Mode") \
  X("Preview Mode") \
  X("Fit Headline") \
  X("Show/Hide Edges") \
  X("Show/Hide Page Tiling") \
  X("Show/Hide Template") \
  X("Zoom In") \
  X("Zoom Out") \
  X("Reduce To Fit") \
  X("Actual Size") \
  X("New View") \
  X("Arrange Windows - Cascade") \
  X("Arrange Windows - Vertical") \
  X("Arrange Windows - Horizontal") \
  X("Arrange Icons") \
  X("Set Note") \
  X("New Multiple Master Instance") \
  X("Show/Hide Artboard Rulers") \
  X("Expand3") \
  X("Rasterize 8 menu item")

// Prefix of every before-command notifier name; the trailing space is part of it, so appending a
// command text from QEN_HOST_COMMAND_NOTIFIERS unchanged gives the full name, as "AI Command
// Notifier: Before " plus "Cut". The prefix is 28 characters, sizeof 29 with the null, so "Cut"
// yields a 31-character name. A name that begins with these 28 characters carries its command text
// from the 29th character on, and that text must be compared whole, since commands such as "Paste"
// and "Paste in Front" share a start.
constexpr char kHostCommandNotifierBefore[] = "AI Command Notifier: Before ";
// Prefix of the after-command names, built the same way with one character fewer: 27 characters,
// sizeof 28, so "Cut" yields a 30-character name and the command text begins at the 28th
// character. The two prefixes share their first 21 characters, "AI Command Notifier: ", and differ
// only from "Before" or "After" on, so a test for either one must cover its full length, not just
// the common start.
constexpr char kHostCommandNotifierAfter[] = "AI Command Notifier: After ";
