// The maker's and this plug-in's fixed facts: names, addresses, versions.
#pragma once

namespace pm {

// The plug-in's display name in every message.
constexpr char kDisplayName[] = "Sorvella";
// The maker's web site (a placeholder on the reserved .example domain) and support address.
constexpr char kSiteAddress[] = "http://www.pelmora.example";
constexpr char kSupportAddress[] = "support@pelmora.example";
// The host major version the plug-in was built for.
constexpr int kTargetHostVersion = 28;
// Product code and generation, as in the update check's query and the download's file name.
constexpr char kProductCode[] = "MELQ";
constexpr char kProductGeneration[] = "23";
// The installed build, compared with the update check's answer, and its version text.
constexpr double kInstalledVersion = 25;
constexpr char kVersionText[] = "25.0";
// The maker's shared menu groups.
constexpr char kPreferencesGroupName[] = "Pelmora Plugins";
constexpr char kAboutGroupName[] = "About Pelmora Plugins";

}  // namespace pm
