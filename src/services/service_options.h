// The program options of the services, filled by main() from the command line.
#pragma once
#include <string>

struct ServiceOptions {
  std::string remoteConfig;  // --remote-config FILE|URL; empty: <dataDir>/remote_config.json if present
  bool devAds = false;       // --dev-ads: ads are development fakes
  std::string dataDir;       // where analytics.jsonl goes and remote_config.json is looked for
};

// Points the local stand-ins at their sources. Call once at start-up, before the splash scene loads.
void ConfigureServices(const ServiceOptions& options);
