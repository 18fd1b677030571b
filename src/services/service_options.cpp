/*
 * Passes the given options on to the remote config, analytics, billing and ad services, stopping
 * with an error when the store script cannot be parsed.
 */
#include "services/service_options.h"

#include <filesystem>
#include <string_view>

#include "platform/log.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/store_billing.h"
#include "services/api.h"

bool ConfigureServices(const ServiceOptions& options, std::string& error) {
  std::string source = options.remoteConfig;
  // A source given explicitly wins; otherwise remote_config.json in the data directory is used if
  // present, and without it the source stays empty.
  if (source.empty() && !options.dataDir.empty()) {
    std::string local = options.dataDir + "/remote_config.json";
    if (std::filesystem::exists(local)) source = local;
  }
  vx::RemoteConfigService::Instance().SetSource(source);
  vx::AnalyticsSink::SetDataDir(options.dataDir);
  vx::StoreBilling::SetDataDir(options.dataDir);
  if (!options.storeScript.empty() && !vx::ParseStoreScript(options.storeScript, vx::StoreBilling::script(), error)) {
    // By now the config source and data directories are already set, while isEditor is not.
    error = "option --store: " + error;
    return false;
  }
  API::isEditor = options.devAds;
  if (!source.empty()) vx::Log::Info("remote config source: " + source);
  return true;
}

