// The one list of surface tags both heroes read: which surfaces a hero does not ride, and which
// lasting contacts do not hold it up. The two heroes differ only where their elements do.
#pragma once
#include <string_view>

#include "core/tags.h"

namespace HeroTags {

struct SupportRule {
  std::string_view tag;
  bool noRide[2];          // fire hero, ice hero: a supporting contact does not make it a child
  bool noLastingHold[2];   // fire hero, ice hero: a lasting contact does not keep it grounded
};

//                                      no ride         no lasting hold
//                                      fire   ice      fire   ice
inline constexpr SupportRule kSupportRules[] = {
    {Tags::snow,   {true, true},   {false, false}},
    {Tags::Finish, {true, true},   {false, false}},
    {Tags::Hand,   {true, true},   {false, true}},
    {Tags::Fire,   {true, false},  {false, true}},
    {Tags::watter, {false, true},  {true, false}},
    {Tags::box,    {false, false}, {true, true}},
    {Tags::black,  {false, false}, {true, true}},
    {Tags::Gif,    {false, false}, {true, true}},
};

// True when the hero (isRed: the fire hero) rides a support with this tag.
inline bool Rides(bool isRed, std::string_view tag) {
  for (auto& r : kSupportRules)
    if (r.tag == tag) return !r.noRide[isRed ? 0 : 1];
  return true;
}

// True when a lasting contact with this tag does not hold the hero up.
inline bool LastingHoldExcluded(bool isRed, std::string_view tag) {
  for (auto& r : kSupportRules)
    if (r.tag == tag) return r.noLastingHold[isRed ? 0 : 1];
  return false;
}

}  // namespace HeroTags
