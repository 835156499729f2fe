/*
 * Fills a notification record from its six values, moving the strings into place, and writes it as
 * JSON through the field list declared in the class.
 */
#include "modules/core/push_data.h"

#include <utility>

namespace Morvo::Module::Core {

PushData::PushData(std::string key_, std::string title_, std::string contents_, float duration_, float renewTime_,
                   bool isTest_)
    : key(std::move(key_)),
      title(std::move(title_)),
      contents(std::move(contents_)),
      duration(duration_),
      renewTime(renewTime_),
      isTest(isTest_) {}

std::string PushData::SaveToJson() const { return engine::JsonUtility::ToJson(*this); }

}  // namespace Morvo::Module::Core
