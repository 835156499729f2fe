#pragma once
// The washing routine's scene "Zaridar102Gargle": a bathroom view for the first three stages,
// a close-up of the face and mouth for the next seven, and the germ shooter's view.
namespace Zaridar {

class StageManager02;

inline constexpr const char* kGargleScene = "Zaridar102Gargle";
// The character animation folder of the interaction part.
inline constexpr const char* kGargleAniName = "02_gargle";
inline constexpr int kGargleFoamPoints = 28;
inline constexpr int kGargleStages = 11;

void RegisterGargleScenes();

// Builds the scene into the active one. With firstStage > 0 the views are left as the stages
// before it leave them and the manager starts there (for trying one stage alone).
StageManager02* BuildGargleScene(int firstStage = 0);

}  // namespace Zaridar
