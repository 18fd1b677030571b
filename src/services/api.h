// The long-lived door to the outside services: the remote records with their defaults, the
// start-up sequence that fetches and applies them, and the ad operations every screen calls.
#pragma once
#include "platform/per_engine.h"
#include <chrono>
#include <ctime>
#include <optional>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/scene_flow/scene_services.h"
#include "core/singleton.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "services/ad_mediation_manager.h"
#include "services/remote_records.h"
#include "services/reward_id.h"

class API : public SingletonComponent<API>, public SceneServices {
 public:
  VX_TYPE_NAME("API")
  API();
  ~API() override;

  // --- set in the scene ---
  std::string Prefix = "vexlor";
  int androidVersionCode = 117;
  ::ApiInfor AndroidApiInfor;
  BannerConfig bannerConfigDF;
  GameRemote gameRemoteDF;
  SkinShopRemote skinShopRemoteDF;
  LevelRemote levelRemoteDF;
  LevelConfigRemote levelConfigDF;
  vx::ObjectRef loadingObj;
  bool DisableAdsFake = true;

  // --- the live records every reader uses ---
  ::ApiInfor ApiInfor;
  BannerConfig bannerConfig;
  GameRemote gameRemote;
  SkinShopRemote skinShopRemote;
  LevelRemote levelRemote;
  LevelConfigRemote levelConfig;

  bool IsFetchCompleted = false;
  bool isApplied = false;  // the apply step ran (once per run)
  std::unique_ptr<AdMediationManager> mediationManager;
  std::function<void(bool)> _onRewardSuccess;

  // Callback lists that other components append to when they are created: called just before the
  // remote values are applied, and while the defaults are assembled. They live with the engine.
  using FetchCompletedList = std::vector<std::function<void()>>;
  using SetDefaultList = std::vector<std::function<void(std::map<std::string, std::string>&)>>;
  static FetchCompletedList& OnFetchCompleted();
  static SetDefaultList& OnSetDefault();
  static inline vx::PerEngine<int> sVersionNumber{-1};
  static inline std::string MessagingToken;

  // The build's version string, read by GetVersionNumber.
  static inline std::string appVersion = "1.1.7";
  // Running "inside the editor": with DisableAdsFake the ads are development fakes (--dev-ads).
  static inline vx::PerEngine<bool> isEditor{false};

  void Fields(vx::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // --- remote settings ---
  // The remote key of the ApiInfor record.
  std::string ApiInforKey() const { return Prefix + "apiInfor" + "_android"; }
  static int GetVersionNumber();
  static int VersionNumberOf(const std::string& version);
  static std::string StoreUrl(const std::string& bundleId);
  void ApplyRemote();

  // --- stored keys ---
  static bool IsRemoveAds();
  static int rewardCount();
  static void SetRewardCount(int v);

  // --- ads ---
  void ShowBanner(BannerPosition position);
  void HideBanner() override;
  void ShowFull(vx::Callback<void(bool)> onClosed) override;
  void ShowReward(std::function<void(bool)> callBack);
  bool IsRewardLoaded();
  void ShowLoading(std::function<void()> onClosed);
  bool AdsFake() const { return isEditor && DisableAdsFake; }

  // --- what scene changes and the splash ask ---
  const std::vector<int>& LevelList() override { return levelConfig.ListLevel; }
  float LevelShowInter() override { return gameRemote.LevelShowInter; }
  // The remote values are applied, or none will come.
  bool RemoteSettled() override;
  void LogEvent(const std::string& name) override;

 private:
  void OnDependencies(bool available);
  void GiveUpFetch();
  float FetchWaitSeconds() const;
  void CohortBookkeeping();
  void RegisterDefaults();
  void Fetch();
  vx::Routine WaitFetch();
  template <class R>
  void ApplyRecord(const std::string& key, R& live, const R& fallback, bool first);
  void OpenStorePage();
  void OnRewardResult(bool result);
  void SetLoadingVisible(bool visible);

  bool dependenciesFailed_ = false;
  std::optional<std::chrono::steady_clock::time_point> fetchDeadline_;
  // Record texts as the scene writes them ("gameRemoteDF": "{...}").
  std::map<std::string, std::string> sceneRecords_;
};
