#pragma once
// The error of a failed language-bundle load, with the text the splash shows for it.
#include <string>

namespace Morvo::Module::Localize {

class bundleRequestError {
public:
    bundleRequestError() = default;
    explicit bundleRequestError(int code) : aosErrorInfo(code) {}
    explicit bundleRequestError(std::string text) : iosErrorInfo(std::move(text)) {}
    virtual ~bundleRequestError() = default;

    std::string errorHeader = "Failed to Load Bundle ({0}) : {1}";
    int aosErrorInfo = 0;  // the delivery service's error code; 0 means no error
    std::string iosErrorInfo;

    // "Failed to Load Bundle () : unknown" here; the delivery variant names its code.
    virtual std::string GetErrorStringOrEmpty() const;
    static std::string GetDefaultError() { return "Failed to Load Bundle"; }

protected:
    std::string FormatHeader(const std::string& name, const std::string& message) const;
};

// An error reported by the asset-pack delivery: the text names the code and explains it, or
// is empty for codes that carry no message (0, 5, 6, 14, 15).
class AosBundleLoadErrorInfo : public bundleRequestError {
public:
    explicit AosBundleLoadErrorInfo(int code) : bundleRequestError(code) {}
    std::string GetErrorStringOrEmpty() const override;
};

}  // namespace Morvo::Module::Localize
