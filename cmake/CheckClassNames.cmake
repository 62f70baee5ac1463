# Run with cmake -DSOURCE=<source tree> -P: every class, struct, enumeration and record the framework,
# the maker's base layer and the product are known by is declared under its own name in core/,
# qen_plat/, qen_pui/ or product/, so that a plain text search finds it. A name counts as declared
# by a definition (`class Name {`, `struct Outer::Name :`, `enum Name : …`), an alias
# (`using Name =`, `typedef … Name;`) or a whole argument of a row of a macro table
# (`X(Name, …)`); a name made by token pasting or only forward-declared does not count. A nested
# type is listed as Outer::Name and looked for as Name.

set(CLASS_NAMES
  About ActionMessage AdapterMessage AESInitializationVector AESKey Angle AngleUnit Annotator AnnotatorMessage Array
  ArrayPref Art Artboard ArtboardPoint ArtboardPointPref ArtboardRect ArtboardRectPref ArtColor ArtColor::Channels
  ArtColor::GradientStyle ArtColor::PatternStyle ArtColor::Type ArtColorPref ArtIterator ArtMaskPart ArtMeshPart
  ArtObjectsChangedNotification ArtPath ArtPathPart ArtPlacedPart ArtPluginGroupPart ArtRasterPart ArtStyle
  ArtStyle::BlendField ArtStyle::Effect ArtStyle::PaintField ArtSymbolSetChangedNotification BaseColumnEntryData
  BaseEntryData BasePlugin BaseTool BaseTreeColumnEntryData BaseTreeEntryData Bezier BlurrableWidget BoolPref
  BorderlessPanel Box BuiltinMenuGroup Button __Callback Callback Channels::Lab Checkbox ClickWidget ClipboardData
  ClipboardMessage Color ColorPref ColorWell ColumnEntriesWidget ColumnEntry ColumnEntryData ColumnEntryValue
  ColumnView ComboBox ControlBar CoreGlobals CurrentDocument Cursor CustomArtMessage CustomEventsWidget CustomMessage
  CustomWidget DashStyle DashStyleMapPref DashStylePref Date DateTime Dictionary DictionaryPref
  DictionaryPref::Iterator Dispatcher Divider DocumentState DocumentView __DocWindowCollector DraggableWidget
  DroppableWidget Duration EntriesWidget Entry EntryData EntryType Exception FileFormat FileFormat::AddData
  FileFormatMessage FillStyle FillStyleMapPref FillStylePref FilterMessage FloatingDialog Flyout FocusableWidget Font
  Font::Info FontPref FrameworkGlobals Gradient Gradient::Stop HierarchicalColumnView HierarchicalEntriesWidget
  HierarchicalView HierColumnEntriesWidget HierColumnView HitData HostFilePath HostPreferences HostString
  IApplicationPaint IArrayApplicationPaintRef IArrayArrayReal IArrayBool IArrayComposerEngine IArrayFigureStyle
  IArrayFontBaselineOption IArrayFontCapsOption IArrayFontOpenTypePositionOption IArrayFontRef IArrayInteger
  IArrayLeadingType IArrayLineCapType IArrayLineJoinType IArrayParagraphJustification IArrayReal
  IArrayStrikethroughPosition IArrayUnderlinePosition ICharFeatures ICharInspector ICharStyle ICharStyles
  ICharStylesIterator IFont Illustrator IllustratorApp IllustratorArray IllustratorDictionary
  IllustratorDictionaryIterator IllustratorEntry ImageIDs ImageWidget ImageWithRolloverIDs InitVector
  __IntActionMsgData __IntAdapterMsgData __IntAnnotatorData __IntAnnotatorMsgData __IntArtboardData
  __IntArtChgNotifData __IntArtData __IntArtIterData __IntArtStyleBlendFieldData __IntArtStyleData
  __IntArtStyleEffectData __IntArtStylePaintFieldData __IntClipboardData __IntClipboardMsgData
  __IntColumnEntryContainer __IntColumnEntryData __IntCoreGlobals __IntCurrDocData __IntCursorContainer
  __IntCursorData __IntCustomMsgData __IntDictPrefIterData __IntDispatcherData __IntDispatcherData::__ArtboardStats
  __IntDispatcherData::__NotifierMonolith __IntDocViewData InternetGET __InternetGetCallbackHelper __InternetGETImpl
  InternetPOST __InternetPostCallbackHelper __InternetPOSTImpl __IntFileFormatData __IntFileFormatMsgData
  __IntFilterMsgData __IntGradientData __IntHitData __IntIllustratorData __IntLayerData __IntLayerListMsgData
  __IntListEntryContainer __IntListEntryData __IntLiveEffectMsgData __IntMenuGroupContainer __IntMenuGroupData
  __IntMenuItemContainer __IntMenuItemData __IntMenuMsgData __IntMsgData __IntNotifData __IntNotifierContainer
  __IntNotifierData __IntNotifyMsgData __IntObjectSetMsgData __IntPatternData __IntPluginData __IntPluginGroupMsgData
  __IntPluginMsgData __IntPluginSubclass __IntPopupData __IntPrefData __IntPrefsData __IntPrefsIterData
  __IntPrefsMsgData __IntPropsMsgData __IntRadioGroupContainer __IntRadioGroupData __IntSymChgNotifData
  __IntTabOrderContainer __IntTabOrderData __IntTextCharInsp __IntTimerData __IntTimerMsgData __IntToolboxMsgData
  __IntToolData __IntToolMsgData __IntToolSubclass __IntTransformAgainMsgData __IntTreeColumnEntryContainer
  __IntTreeColumnEntryData __IntTreeEntryContainer __IntTreeEntryData __IntTypefaceData __IntWidgetContainer
  __IntWidgetData __IntWindowContainer __IntWindowData __IntWorkspaceMsgData IParaFeatures IParagraph
  IParagraphsIterator IParaInspector IParaStyle IParaStyles IParaStylesIterator IStories IStory ITabStop ITabStops
  ITabStopsIterator ITextFrame ITextFramesIterator ITextRange ITextRanges ITextRunsIterator IWordsIterator Key
  KeyMonitorDirection KeyMonitorMetadata Label Layer LayerIterator LayerListMessage List ListEntry ListView
  LiveEffectAdjustColorsMessage LiveEffectConvertColorSpaceMessage LiveEffectEditParamsMessage
  LiveEffectGetSVGFilterMessage LiveEffectGoMessage LiveEffectInputMessage LiveEffectInterpolateMessage
  LiveEffectIsCompatibleMessage LiveEffectMergeMessage LiveEffectMessage LiveEffectScaleParamsMessage Locale
  Localizer Map MatchArtSpec MenuGroup MenuGroup::Child MenuItem MenuMessage Message MessageType __ModalCallback
  ModalDialog ModalDialog::ButtonOptions Node Notification Notifier __NotifierImpl NotifierType NotifyData
  NotifyMessage NumberPref ObjectSetMessage Panel PathSegPoint PathStyle PathStyleMapPref PathStylePref Pattern
  PersistentArray PersistentArtboardPoint PersistentArtboardRect PersistentArtColor PersistentBool PersistentColor
  PersistentData PersistentDictionary PersistentFont PersistentMatrix PersistentNumber PersistentPoint PersistentRect
  PersistentSize PersistentString PersistentVersionedData Plugin PluginData PluginMessage pmBaseGlobals pmBasePrefs
  pmGlobals pmPrefs Point PointPref PopupEntry PopupMenu PrefData Preferences PreferencesMessage PrefType
  PropertiesMessage RadioButton RadioButtonGroup Rect RectPointType RectPref ReorderableWidget
  ScheduledCallbackHelper Set Size SizePref Slider Stepper StringPref StrokeStyle StrokeStyleMapPref StrokeStylePref
  Suite SVGIDs SVGWithRolloverIDs Symbol SystemVersion TabOrder TextArt TextCharFeatures TextCharInspector
  TextCharStyle TextCharStyleSet TextField TextPara TextParaFeatures TextParaInspector TextParaStyle TextParaStyleSet
  TextRange TextRangeSet TextStory TextStorySet TextTabStop TextTabStopSet TextView TextWidget TextWord Time Timer
  TimerMessage TimerWindow Tool ToolboxMessage ToolMessage TransformAgainMessage TransformMatrix TransformMatrixPref
  TreeColumnEntry TreeColumnEntryData TreeEntry TreeEntryData Typeface UIPluginData ValueChangedWidget
  ValueChangingWidget Vector VirtualKey WebView Widget Widget::_TooltipDataWin __WinDebugBuf __WinDebugOStream Window
  WinMfcBorderlessPanel WinMfcBox WinMfcCheckbox WinMfcColorWell WinMfcColumnView WinMfcComboBox
  __WinMfcComboBoxField WinMfcCustomWidget __WinMfcCVEdit __WinMfcCVHeader WinMfcDragDataSource WinMfcDragDropSource
  WinMfcDragDropTarget WinMfcFloatingDialog __WinMfcHCVEdit __WinMfcHCVHeader WinMfcHierarchicalView
  WinMfcHierColumnView __WinMfcHtmlSvgHelper WinMfcImageButton WinMfcImageLabel WinMfcImageRadioButton
  WinMfcModalDialog WinMfcPopupMenu WinMfcPopupMenuListBox WinMfcSlider WinMfcStepper WinMfcTextButton
  WinMfcTextField WinMfcTextLabel WinMfcTextRadioButton WinMfcTextView WinMfcTooltip WinMfcView WinMfcWebView
  WorkspaceMessage
)

cmake_policy(SET CMP0057 NEW)
set(identifier "[A-Za-z_][A-Za-z0-9_]*")
set(declared "")

# Adds to `declared` the name that group `group` of `name_pattern` keeps of each match of `pattern` in
# `text`.
macro(collect pattern name_pattern group)
  string(REGEX MATCHALL "${pattern}" found "${text}")
  foreach(match IN LISTS found)
    string(REGEX REPLACE "${name_pattern}" "\\${group}" name "${match}")
    list(APPEND declared "${name}")
  endforeach()
endmacro()

file(GLOB_RECURSE files LIST_DIRECTORIES false
     ${SOURCE}/core/*.h ${SOURCE}/core/*.cpp ${SOURCE}/qen_plat/*.h ${SOURCE}/qen_plat/*.cpp
     ${SOURCE}/qen_pui/*.h ${SOURCE}/qen_pui/*.cpp ${SOURCE}/product/*.h ${SOURCE}/product/*.cpp)
foreach(file IN LISTS files)
  file(READ ${file} text)
  # Line continuations and brackets would escape or group the list separators of the matches below.
  string(REPLACE "\\" " " text "${text}")
  string(REPLACE "[" " " text "${text}")
  string(REPLACE "]" " " text "${text}")
  # Definitions: the name, possibly qualified, then `final`, a base list or the body.
  collect("(class|struct|union|enum)[ \t]+(${identifier}::)*${identifier}[ \t\r\n]*(final[ \t\r\n]*)?[:{]"
          "^(class|struct|union|enum)[ \t]+(${identifier}::)*(${identifier}).*$" 3)
  collect("using[ \t]+${identifier}[ \t]*=" "^using[ \t]+(${identifier}).*$" 1)
  collect("typedef[^;]*[^A-Za-z0-9_]${identifier}[ \t]*;" "^.*[^A-Za-z0-9_](${identifier})[ \t]*;$" 1)
  # Rows: a line that opens with an upper-case macro's call; its arguments up to the line's end.
  string(REGEX MATCHALL "\n[ \t]*[A-Z][A-Z0-9_]*\\([^\n]*" found "${text}")
  foreach(row IN LISTS found)
    string(REGEX REPLACE "^\n[ \t]*[A-Z][A-Z0-9_]*\\(" "" row "${row}")
    string(REPLACE "," ";" arguments "${row}")
    foreach(argument IN LISTS arguments)
      string(REGEX REPLACE "[ \t)]+$" "" argument "${argument}")
      string(STRIP "${argument}" argument)
      if(argument MATCHES "^${identifier}$")
        list(APPEND declared "${argument}")
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES declared)

set(missing "")
foreach(qualified IN LISTS CLASS_NAMES)
  string(REGEX REPLACE "^.*::" "" name "${qualified}")
  if(NOT name IN_LIST declared)
    list(APPEND missing "${qualified}")
  endif()
endforeach()
if(missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "not declared under their own names in the plug-in's sources:\n  ${missing}")
endif()
