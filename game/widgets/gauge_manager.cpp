/*
 * Keeps one selected gauge and forwards each operation to it. Select is the one place here that
 * changes the selection, and Selected is the check the forwarding methods go through, so a call
 * made before any selection logs an error and does nothing else. A gauge therefore has to be
 * selected before values or slides are sent.
 */
#include "game/widgets/gauge_manager.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/transform.h"

namespace Zaridar {

using engine::Debug;

Gauge* GaugeManager::Selected(const char* op) const {
    Gauge* g = selectGauge.get();
    if (!g) Debug::LogError(std::string("GaugeManager.") + op + ": no gauge selected");
    return g;
}

// A bad index or an empty slot returns false and leaves the earlier selection in place.
bool GaugeManager::Select(int index) {
    if (index < 0 || static_cast<size_t>(index) >= gauges.size() || !gauges[static_cast<size_t>(index)]) {
        Debug::LogError("GaugeManager.SelectGauge: no gauge " + std::to_string(index));
        return false;
    }
    selectGauge = gauges[static_cast<size_t>(index)];
    return true;
}

void GaugeManager::SelectGauge(int index) { Select(index); }

void GaugeManager::SetGaugeSprite(int index) {
    Gauge* g = Selected("SetGaugeSprite");
    if (!g) return;
    if (index < 0 || static_cast<size_t>(index) >= icons.size()) {
        Debug::LogError("GaugeManager.SetGaugeSprite: no icon " + std::to_string(index));
        return;
    }
    g->SetIcon(icons[static_cast<size_t>(index)]);
}

// A bad sprite index only logs: the gauge still starts, with the icon it had.
void GaugeManager::SetGauge(int index, int sprite) {
    // A bad index must not start whichever gauge was selected before.
    if (!Select(index)) return;
    SetGaugeSprite(sprite);
    Gauge* g = selectGauge.get();
    // InGauge empties just the shown fill, so without this the bar would climb back to the
    // previous goal while sliding in.
    g->goalValue = 0;
    g->InGauge();
}

void GaugeManager::SetGauge(float value) {
    if (Gauge* g = Selected("SetGauge")) g->SetGauge(value);
}

// With no gauge selected, `act` is not called.
void GaugeManager::InGauge(Callback act) {
    if (Gauge* g = Selected("InGauge")) g->InGauge(std::move(act));
}

void GaugeManager::OutGauge(Callback act) {
    if (Gauge* g = Selected("OutGauge")) g->OutGauge(std::move(act));
}

void GaugeManager::GaugeIconAni() {
    if (Gauge* g = Selected("GaugeIconAni")) g->GaugeIconAni();
}

void GaugeManager::SetGaugeNow(float value) {
    if (Gauge* g = Selected("SetGaugeNow")) g->SetGaugeNow(value);
}

// The manager's own position stands in when nothing is selected, so the caller gets a usable point
// either way.
engine::Vector3 GaugeManager::GetGaugePosition() const {
    Gauge* g = Selected("GetGaugePosition");
    return g ? g->GetGaugePosition() : transform()->position();
}

engine::Vector3 GaugeManager::GetGaugeIconPosition() const {
    Gauge* g = Selected("GetGaugeIconPosition");
    return g ? g->GetGaugeIconPosition() : transform()->position();
}

}  // namespace Zaridar
