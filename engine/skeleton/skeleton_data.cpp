/*
 * Turns skeleton JSON into the bones, slots, skins and animations that figures share. Load answers
 * from a cache keyed by path, or reads the file and passes its text to Parse, which fills a new
 * object through Read and ReadTimelines. The reading helpers throw on bad input; Parse catches
 * that, logs a warning and returns null, so a half-filled object never reaches the caller. Names
 * become indices as they are read, so the order is fixed: slots need the bones, skins need the
 * slots, and animations need both.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/platform/content_path.h"

namespace engine::skeleton {
using nlohmann::json;

namespace {
// Keyed by the path just as Load received it, so "hero" and "hero.json" are two entries with
// separate data.
std::map<std::string, std::shared_ptr<SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<SkeletonData>> c;
    return c;
}

// A missing key gives `def`, but a null or a text is an error. Finiteness is checked after
// narrowing to float, so 1e39, which a double can hold, is rejected.
float Num(const json& j, const char* key, float def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    float v = it->get<float>();
    if (!std::isfinite(v)) throw std::runtime_error(std::string("\"") + key + "\" is not finite");
    return v;
}
// Unlike in Num, null counts as missing here: an attachment key whose name is null gets an empty
// name.
std::string Str(const json& j, const char* key, const std::string& def = "") {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}
// Checked before members are walked, because nlohmann's items() also accepts a list and would hand
// out "0", "1" and so on as names.
const json& Obj(const json& j, const char* what) {
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " is not an object");
    return j;
}

// Returns its argument so that the check can stand inside a range-for header.
const json& List(const json& j, const char* what) {
    if (!j.is_array()) throw std::runtime_error(std::string(what) + " is not a list");
    return j;
}

// A key without a curve, or with null, is linear. Any value besides "stepped" and "linear" makes
// the whole file fail.
bool Stepped(const json& k) {
    auto it = k.find("curve");
    if (it == k.end() || it->is_null()) return false;
    if (it->is_string() && it->get<std::string>() == "stepped") return true;
    if (it->is_string() && it->get<std::string>() == "linear") return false;
    throw std::runtime_error("a key has an unknown curve");
}

// Reads one timeline. `value` extracts what a key holds and supplies its defaults, while time and
// curve are handled alike for all kinds; `what` only names the timeline in error messages. An
// empty list gives an empty timeline.
template <typename V, typename F>
std::vector<Key<V>> Keys(const json& list, const std::string& what, F value) {
    std::vector<Key<V>> keys;
    for (auto& k : List(list, what.c_str())) {
        Obj(k, "a key");
        Key<V> key;
        key.time = Num(k, "time", 0);
        if (key.time < 0) throw std::runtime_error("a key of " + what + " has a negative time");
        key.value = value(k);
        key.stepped = Stepped(k);
        keys.push_back(std::move(key));
    }
    // The file may list keys in any order. The stable sort keeps keys of equal time in file order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key<V>& a, const Key<V>& b) { return a.time < b.time; });
    return keys;
}

// Adds the timelines of animation `a` to `ad`, using `d` to resolve names, so its bones and slots
// must be complete by now. Each section may be absent and then adds nothing, but an unknown name
// or timeline kind throws.
void ReadTimelines(const json& a, const std::string& animName, const SkeletonData& d, AnimationData& ad) {
    if (auto it = a.find("bones"); it != a.end()) {
        Obj(*it, "bone timelines");
        for (auto& [boneName, tl] : it->items()) {
            Obj(tl, "a bone's timelines");
            BoneTimeline bt;
            bt.bone = d.FindBoneIndex(boneName);
            if (bt.bone < 0) throw std::runtime_error("\"" + animName + "\" keys unknown bone \"" + boneName + "\"");
            const std::string where = "\"" + boneName + "\" in \"" + animName + "\"";
            for (auto& [kind, keys] : tl.items()) {
                // A component left out of a key takes its neutral value, 0 for translate and
                // rotate and 1 for scale: a scale key holding only x = 2 gives (2, 1).
                if (kind == "translate")
                    bt.translate = Keys<Vector2>(keys, "translate of " + where, [](const json& k) {
                        return Vector2{Num(k, "x", 0), Num(k, "y", 0)};
                    });
                else if (kind == "scale")
                    bt.scale = Keys<Vector2>(keys, "scale of " + where, [](const json& k) {
                        return Vector2{Num(k, "x", 1), Num(k, "y", 1)};
                    });
                else if (kind == "rotate")
                    bt.rotate =
                        Keys<float>(keys, "rotate of " + where, [](const json& k) { return Num(k, "angle", 0); });
                else
                    throw std::runtime_error("unknown bone timeline \"" + kind + "\" of " + where);
            }
            ad.bones.push_back(std::move(bt));
        }
    }
    if (auto it = a.find("slots"); it != a.end()) {
        Obj(*it, "slot timelines");
        for (auto& [slotName, tl] : it->items()) {
            Obj(tl, "a slot's timelines");
            SlotTimeline st;
            st.slot = d.FindSlotIndex(slotName);
            if (st.slot < 0) throw std::runtime_error("\"" + animName + "\" keys unknown slot \"" + slotName + "\"");
            const std::string where = "\"" + slotName + "\" in \"" + animName + "\"";
            for (auto& [kind, keys] : tl.items()) {
                if (kind == "attachment") {
                    st.attachment =
                        Keys<std::string>(keys, "attachment of " + where, [](const json& k) { return Str(k, "name"); });
                    // Names cannot be blended, so these keys are stepped whatever their curve
                    // says. The curve has still been checked, and an unknown one has already
                    // thrown in Keys.
                    for (auto& k : st.attachment) k.stepped = true;
                } else if (kind == "color") {
                    st.color = Keys<Color>(keys, "colour of " + where, [&](const json& k) {
                        // A key without a colour stays white.
                        Color c = Color::white();
                        std::string text = Str(k, "color");
                        if (!text.empty() && !Color::TryParseHtmlString(text, c))
                            throw std::runtime_error("bad colour \"" + text + "\" of " + where);
                        return c;
                    });
                } else {
                    throw std::runtime_error("unknown slot timeline \"" + kind + "\" of " + where);
                }
            }
            ad.slots.push_back(std::move(st));
        }
    }
    if (auto it = a.find("drawOrder"); it != a.end()) {
        const int n = static_cast<int>(d.slots.size());
        for (auto& k : List(*it, "the draw order")) {
            Obj(k, "a draw-order key");
            DrawOrderKey key;
            key.time = Num(k, "time", 0);
            if (key.time < 0) throw std::runtime_error("a draw-order key of \"" + animName + "\" has a negative time");
            // A key with no offsets, or an empty list of them, leaves key.order empty instead of
            // spelling out the slots' own order.
            if (auto off = k.find("offsets"); off != k.end() && !off->empty()) {
                // Each named slot moves by its offset; the others keep their order around them.
                std::vector<std::pair<int, int>> moves;
                for (auto& o : List(*off, "draw-order offsets")) {
                    Obj(o, "a draw-order offset");
                    std::string slotName = Str(o, "slot");
                    int si = d.FindSlotIndex(slotName);
                    if (si < 0)
                        throw std::runtime_error("draw order of \"" + animName + "\" names unknown slot \"" + slotName +
                                                 "\"");
                    moves.push_back({si, static_cast<int>(Num(o, "offset", 0))});
                }
                // Sorted by slot index so that `original` can walk the slots once, upwards. After
                // a named slot it stands one past it, which exposes a repeat: slot 3 named twice
                // gives 3 < 4.
                std::sort(moves.begin(), moves.end());
                // order[p] is the slot drawn at place p, or -1 while the place is free;
                // `unchanged` collects the slots not named. With four slots and slot 0 moved by 2,
                // order[2] = 0 and `unchanged` is 1, 2, 3, so the result is 1, 2, 0, 3.
                std::vector<int> order(n, -1), unchanged;
                int original = 0;
                for (auto [si, offset] : moves) {
                    if (si < original)
                        throw std::runtime_error("draw order of \"" + animName + "\" names a slot twice");
                    while (original != si) unchanged.push_back(original++);
                    const int to = original + offset;
                    // The target must exist and be free. Slot 1 moved by 1 and slot 2 moved by 0
                    // both claim place 2, so the second throws.
                    if (to < 0 || to >= n || order[to] != -1)
                        throw std::runtime_error("draw order of \"" + animName + "\" moves a slot out of place");
                    order[to] = original++;
                }
                while (original < n) unchanged.push_back(original++);
                // Filled from the back, so the last free place takes the last unnamed slot and
                // their relative order holds. Each named slot took exactly one place, so there are
                // as many free places as entries in `unchanged`, and back() never meets an empty
                // list.
                for (int i = n - 1; i >= 0; --i)
                    if (order[i] == -1) {
                        order[i] = unchanged.back();
                        unchanged.pop_back();
                    }
                key.order = std::move(order);
            }
            ad.drawOrder.push_back(std::move(key));
        }
        std::stable_sort(ad.drawOrder.begin(), ad.drawOrder.end(),
                         [](const DrawOrderKey& x, const DrawOrderKey& y) { return x.time < y.time; });
    }
}

// Fills `d` section by section; each section is optional. It throws at the first error and leaves
// `d` partly filled, so the caller must then discard it.
void Read(const json& root, SkeletonData& d) {
    Obj(root, "the file");
    // Parse has already put the source in d.name, and it stays when the file gives no name.
    d.name = Str(root, "name", d.name);
    d.width = Num(root, "width", 1);
    d.height = Num(root, "height", 1);
    if (auto it = root.find("bones"); it != root.end()) {
        if (!it->is_array()) throw std::runtime_error("\"bones\" is not a list");
        for (auto& b : *it) {
            Obj(b, "a bone");
            BoneData bd;
            bd.name = Str(b, "name");
            if (bd.name.empty()) throw std::runtime_error("a bone has no name");
            // Lookups return the first match, so a second bone of the same name could never be
            // reached by name.
            if (d.FindBoneIndex(bd.name) >= 0) throw std::runtime_error("bone \"" + bd.name + "\" twice");
            std::string parent = Str(b, "parent");
            if (!parent.empty()) {
                // Parents come first, so world positions can be computed in one pass.
                bd.parent = d.FindBoneIndex(parent);
                if (bd.parent < 0)
                    throw std::runtime_error("bone \"" + bd.name + "\" has unknown parent \"" + parent + "\"");
            }
            bd.x = Num(b, "x", 0);
            bd.y = Num(b, "y", 0);
            bd.rotation = Num(b, "rotation", 0);
            bd.scaleX = Num(b, "scaleX", 1);
            bd.scaleY = Num(b, "scaleY", 1);
            // Added only after its parent was looked up, so a bone cannot be its own parent and a
            // parent's index is lower than its child's. Skeleton::UpdateWorldTransform depends on
            // this.
            d.bones.push_back(bd);
        }
    }
    // There is at least one bone from here on, which makes bones[0] valid as the default bone of a
    // slot.
    if (d.bones.empty()) d.bones.push_back({"root", -1, 0, 0, 0, 1, 1});
    if (auto it = root.find("slots"); it != root.end()) {
        if (!it->is_array()) throw std::runtime_error("\"slots\" is not a list");
        for (auto& s : *it) {
            Obj(s, "a slot");
            SlotData sd;
            sd.name = Str(s, "name");
            if (sd.name.empty()) throw std::runtime_error("a slot has no name");
            if (d.FindSlotIndex(sd.name) >= 0) throw std::runtime_error("slot \"" + sd.name + "\" twice");
            std::string bone = Str(s, "bone", d.bones[0].name);
            sd.bone = d.FindBoneIndex(bone);
            if (sd.bone < 0) throw std::runtime_error("slot \"" + sd.name + "\" has unknown bone \"" + bone + "\"");
            // Kept as a plain name, since the skins are read later. Skeleton resolves it whenever
            // it applies the setup pose.
            sd.attachment = Str(s, "attachment");
            std::string color = Str(s, "color");
            if (!color.empty() && !Color::TryParseHtmlString(color, sd.color))
                throw std::runtime_error("slot \"" + sd.name + "\" has a bad colour \"" + color + "\"");
            d.slots.push_back(sd);
        }
    }
    if (auto it = root.find("skins"); it != root.end()) {
        Obj(*it, "\"skins\"");
        // Skins are members of an object, which nlohmann keeps sorted by name, so they are stored
        // in name order. Bones and slots are lists because their order matters.
        for (auto& [skinName, slots] : it->items()) {
            Obj(slots, "a skin");
            Skin skin;
            skin.name = skinName;
            for (auto& [slotName, atts] : slots.items()) {
                int si = d.FindSlotIndex(slotName);
                if (si < 0)
                    throw std::runtime_error("skin \"" + skinName + "\" names unknown slot \"" + slotName + "\"");
                Obj(atts, "a skin's slot");
                for (auto& [attName, a] : atts.items()) {
                    Obj(a, "an attachment");
                    RegionAttachment ra;
                    ra.name = attName;
                    ra.width = Num(a, "width", 1);
                    ra.height = Num(a, "height", 1);
                    ra.x = Num(a, "x", 0);
                    ra.y = Num(a, "y", 0);
                    ra.rotation = Num(a, "rotation", 0);
                    ra.scaleX = Num(a, "scaleX", 1);
                    ra.scaleY = Num(a, "scaleY", 1);
                    ra.art = Str(a, "art");
                    std::string ac = Str(a, "color");
                    if (!ac.empty() && !Color::TryParseHtmlString(ac, ra.color))
                        throw std::runtime_error("attachment \"" + attName + "\" has a bad colour \"" + ac + "\"");
                    // The corners are computed from the fields just read; whoever changes size,
                    // position, rotation or scale later has to call this again.
                    ra.UpdateOffset();
                    skin.attachments[si][attName] = ra;
                }
            }
            d.skins.push_back(std::move(skin));
        }
    }
    if (auto it = root.find("animations"); it != root.end()) {
        Obj(*it, "\"animations\"");
        for (auto& [animName, a] : it->items()) {
            Obj(a, "an animation");
            AnimationData ad;
            ad.name = animName;
            // The duration comes from the file alone, and later keys do not lengthen it. Left out,
            // it is 0, and then only events at time 0 are accepted.
            ad.duration = Num(a, "duration", 0);
            if (ad.duration < 0) throw std::runtime_error("animation \"" + animName + "\" has a negative duration");
            if (auto ev = a.find("events"); ev != a.end()) {
                if (!ev->is_array()) throw std::runtime_error("events of \"" + animName + "\" are not a list");
                for (auto& e : *ev) {
                    Obj(e, "an event");
                    EventKey k;
                    k.time = Num(e, "time", 0);
                    k.name = Str(e, "name");
                    if (k.name.empty()) throw std::runtime_error("an event of \"" + animName + "\" has no name");
                    // Both ends belong to the animation: with a duration of 1, events at 0 and at
                    // 1 pass and one at 1.1 fails the file.
                    if (k.time < 0 || k.time > ad.duration)
                        throw std::runtime_error("event \"" + k.name + "\" lies outside \"" + animName + "\"");
                    auto iv = e.find("int");
                    if (iv != e.end()) {
                        // nlohmann treats 3.0 as a floating-point number, so it is rejected here
                        // although Num would take it.
                        if (!iv->is_number_integer()) throw std::runtime_error("\"int\" is not an integer");
                        k.intValue = iv->get<int>();
                    }
                    k.floatValue = Num(e, "float", 0);
                    k.stringValue = Str(e, "string");
                    ad.events.push_back(std::move(k));
                }
                // Events sharing a time keep their file order.
                std::stable_sort(ad.events.begin(), ad.events.end(),
                                 [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
            }
            ReadTimelines(a, animName, d, ad);
            d.animations.push_back(std::move(ad));
        }
    }
}
}  // namespace

// Computes the four corners: scaled about the centre, then rotated, then moved to (x, y). For
// width 4, height 2, scale 1, rotation 90 and position (10, 0), hw is 2 and hh is 1, and the first
// corner (-2, -1) becomes (11, -2).
void RegionAttachment::UpdateOffset() {
    const float hw = width * scaleX * 0.5f, hh = height * scaleY * 0.5f;
    const float rad = rotation * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vector2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) offset[i] = {x + local[i].x * c - local[i].y * s, y + local[i].x * s + local[i].y * c};
}

// Gives the address of the stored attachment, not a copy. Slots hold on to it and
// Skeleton::SetSkin compares it, so the skin must not be altered while a skeleton uses it. Null
// when the slot or the name is absent.
const RegionAttachment* Skin::Find(int slot, const std::string& attachment) const {
    auto s = attachments.find(slot);
    if (s == attachments.end()) return nullptr;
    auto a = s->second.find(attachment);
    return a == s->second.end() ? nullptr : &a->second;
}

// A linear search that gives -1 when nothing matches. Read calls it while the list is still
// growing, so it then finds only the bones read so far.
int SkeletonData::FindBoneIndex(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}
int SkeletonData::FindSlotIndex(const std::string& n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}
// Points into the skins list, so the result holds only as long as no skin is added; FindAnimation
// does the same with animations.
const Skin* SkeletonData::FindSkin(const std::string& n) const {
    for (auto& s : skins)
        if (s.name == n) return &s;
    return nullptr;
}
const AnimationData* SkeletonData::FindAnimation(const std::string& n) const {
    for (auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

// `source` is both the fallback name and the label in the warning.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& source) {
    auto d = std::make_shared<SkeletonData>();
    d->name = source;
    try {
        Read(json::parse(text), *d);
    } catch (const std::exception& e) {
        Debug::LogWarning("Skeleton data \"" + source + "\" is malformed: " + e.what());
        return nullptr;
    }
    return d;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string rel = path;
    // The length test comes first because size() - 5 would wrap around for a shorter path. "hero"
    // becomes "hero.json" and "hero.skel" becomes "hero.skel.json".
    if (rel.size() < 5 || rel.compare(rel.size() - 5, 5, ".json") != 0) rel += ".json";
    auto file = ResolveContentPath(rel);
    std::string text;
    if (!file || !ReadTextFile(*file, text)) {
        Debug::LogWarning("Skeleton data \"" + path + "\" not found");
        return nullptr;
    }
    auto d = Parse(text, path);
    // Failures are not cached, so a missing or malformed file is tried again, with another
    // warning, at the next Load.
    if (d) cache[path] = d;
    return d;
}

// Drops only the cache's own references. A skeleton still holding its data keeps it, while the
// next Load of that path builds a new object.
void SkeletonData::ClearCache() { Cache().clear(); }

void SkeletonData::Install() {
    // This route parses bytes that are already in memory and does not touch the cache, so its
    // result is a different object from the one Load gives for the same file.
    Resources::RegisterLoader<SkeletonData>({".skel.json"},
                                            [](const ResourceData& d) { return Parse(d.bytes, d.path); });
    Systems::AddReset("SkeletonData", [] { ClearCache(); });
}

}  // namespace engine::skeleton
