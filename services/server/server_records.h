/*
 * Plain value records that carry the server's replies into the game. A reply nests downwards:
 * InitResponse adds InitData to the shared success text, and InitData holds Init and the lists of
 * apps, popups and pushes. The ENGINE_JSON_FIELDS lines tie the members to the JSON by their own
 * spelling, so renaming a member changes which key is read. ParseRecord turns a body into a
 * record; a caller tests the pointer for null and can then read at any depth without further null
 * checks, since nested records are values.
 */
#pragma once
// Reply records of the game server, read from its JSON replies by member name (missing members
// keep their defaults) and written with their members in declared order (engine::JsonUtility).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/json_utility.h"

namespace Morvo::Module::Server {

struct ResponseBase {
    std::string success;
    // Only members named in this list take part in the JSON, so a new member has to be added here
    // as well.
    ENGINE_JSON_FIELDS(ResponseBase, success)
};

struct UseMores {
    // Switches: the home screen shows its side panel when at least one of the three is not 0.
    int youtube = 0;
    int home_apps = 0;
    int more_apps = 0;
    ENGINE_JSON_FIELDS(UseMores, youtube, home_apps, more_apps)
};

struct UseAdmob {
    int banner = 0;
    int interstitial = 0;
    ENGINE_JSON_FIELDS(UseAdmob, banner, interstitial)
};

struct MaintenanceInfo {
    int64_t start_date = 0;
    int64_t end_date = 0;
    ENGINE_JSON_FIELDS(MaintenanceInfo, start_date, end_date)
};

struct NoticeInfo {
    std::string tbl_key;
    std::string text;
    // Milliseconds that must have passed since the last showing; an empty tbl_key means there is
    // no notice to show.
    int64_t interval = 0;
    ENGINE_JSON_FIELDS(NoticeInfo, tbl_key, text, interval)
};

struct AffiliateEvent {
    std::string tbl_key;
    std::string event_name;
    int64_t interval = 0;
    std::string event_link;
    std::string img_url;
    std::string btn_text;
    // Compared for change, not with the clock: a value other than the stored one makes the event
    // due again at once.
    int64_t fix_date = 0;
    ENGINE_JSON_FIELDS(AffiliateEvent, tbl_key, event_name, interval, event_link, img_url, btn_text, fix_date)
};

struct Init {
    std::string version;
    int code = 0;
    std::string force_version;
    int force_code = 0;
    // The promotion popup is on only for exactly 1.
    int use_popup = 0;
    // A mark rather than a waiting time: the popup shows when this differs from the value stored
    // at its last showing.
    int64_t reset_popup = 0;
    int64_t admob_interval = 0;
    std::string store_link;
    UseMores use_mores;
    UseAdmob use_admob;
    int maintenance = 0;
    MaintenanceInfo maintenance_info;
    NoticeInfo notice_info;
    std::vector<AffiliateEvent> event_info;
    ENGINE_JSON_FIELDS(Init, version, code, force_version, force_code, use_popup, reset_popup, admob_interval,
                       store_link, use_mores, use_admob, maintenance, maintenance_info, notice_info, event_info)
};

struct App {
    std::string tbl_key;
    int view_order = 0;
    std::string package_name;
    std::string apple_id;
    std::string img_url;
    std::string ad_name;
    ENGINE_JSON_FIELDS(App, tbl_key, view_order, package_name, apple_id, img_url, ad_name)
};

struct Popup {
    // Lower comes first; entries with the same value keep the order of the reply.
    int view_order = 0;
    std::string package_name;
    std::string apple_id;
    std::string img_url;
    std::string img_text;
    int64_t fix_date = 0;
    ENGINE_JSON_FIELDS(Popup, view_order, package_name, apple_id, img_url, img_text, fix_date)
};

struct Youtube {
    std::string link;
    std::string img;
    ENGINE_JSON_FIELDS(Youtube, link, img)
};

struct LocalPush {
    std::string tbl_key;
    int64_t duration = 0;
    int64_t renew_time = 0;
    std::string title;
    std::string text;
    ENGINE_JSON_FIELDS(LocalPush, tbl_key, duration, renew_time, title, text)
};

struct InitData {
    std::string service_url;
    std::string privacy_url;
    int64_t time = 0;
    Init init;
    std::vector<App> apps;
    std::vector<Popup> popup;
    Youtube youtube;
    std::vector<LocalPush> localpush;
    int personalInfoGet = 0;
    ENGINE_JSON_FIELDS(InitData, service_url, privacy_url, time, init, apps, popup, youtube, localpush, personalInfoGet)
};

struct Banner {
    std::string tbl_key;
    int view_order = 0;
    std::string package_name;
    std::string apple_id;
    std::string img_text;
    std::string img_url;
    ENGINE_JSON_FIELDS(Banner, tbl_key, view_order, package_name, apple_id, img_text, img_url)
};

struct MoreAppData {
    int64_t time = 0;
    std::string last_key;
    std::vector<App> apps;
    int use_banner = 0;
    std::vector<Banner> banners;
    std::string web_site;
    ENGINE_JSON_FIELDS(MoreAppData, time, last_key, apps, use_banner, banners, web_site)
};

struct InitResponse : ResponseBase {
    InitData data;
    ENGINE_JSON_FIELDS_DERIVED(InitResponse, ResponseBase, data)
};
struct MoreAppResponse : ResponseBase {
    MoreAppData data;
    ENGINE_JSON_FIELDS_DERIVED(MoreAppResponse, ResponseBase, data)
};
struct ReviewResponse : ResponseBase {
    std::string data;
    ENGINE_JSON_FIELDS_DERIVED(ReviewResponse, ResponseBase, data)
};
struct LogResponse : ResponseBase {
    std::string data;
    ENGINE_JSON_FIELDS_DERIVED(LogResponse, ResponseBase, data)
};

// Models of the request forms; the requests themselves are sent as forms, nothing fills these.
struct InitRequest {
    std::string package_name;
    std::string os;
    std::string langauge;
    std::string version;
    int code = 0;
    ENGINE_JSON_FIELDS(InitRequest, package_name, os, langauge, version, code)
};
struct MoreAppRequest : InitRequest {
    std::string last_key;
    ENGINE_JSON_FIELDS_DERIVED(MoreAppRequest, InitRequest, last_key)
};

// Parses a reply body into T: null (and a logged error) when the body is not a JSON object.
// Members of the wrong type keep their defaults.
template <typename T>
std::shared_ptr<T> ParseRecord(const std::string& body) {
    // The parsed value is moved into shared ownership, so a callback can keep the record after the
    // parse has returned.
    auto r = engine::JsonUtility::FromJson<T>(body);
    return r ? std::make_shared<T>(std::move(*r)) : nullptr;
}

}  // namespace Morvo::Module::Server
