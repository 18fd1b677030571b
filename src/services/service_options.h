// The program options of the services, filled by main() from the command line.
#pragma once
#include <string>

struct ServiceOptions {
  std::string remoteConfig;  // --remote-config FILE|URL; empty: <dataDir>/remote_config.json if present
  bool devAds = false;       // --dev-ads: ads are development fakes
  std::string storeScript;   // --store ANSWERS: scripted answers of the local store (see ParseStoreScript)
  std::string dataDir;       // where analytics.jsonl goes and remote_config.json is looked for
};

// Points the local stand-ins at their sources. Call once at start-up, before the splash scene loads.
// False with a one-line message when an option cannot be used.
bool ConfigureServices(const ServiceOptions& options, std::string& error);
