#pragma once

// The windows the screen host can show. Each area of the program registers its scenes in a file
// of its own here (ShellScenes.cpp, ...) with a static CSceneRegistration.

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmMtrlMgr {
class CMtrlMgr;
}

namespace ParlaScreens {

// Everything a scene makes lives until the picture is taken.
struct SScene {
    std::unique_ptr<QWidget> m_pWidget;
    std::vector<std::shared_ptr<void>> m_Keep;
};

// Makes a scene below aRoot, a fresh folder that also serves as the program folder.
using SceneMaker = std::function<SScene(const QString& aRoot)>;

// Each scene with the size a person would first see it at (0: the window's own size hint).
struct SSceneEntry {
    SceneMaker m_Make;
    int m_Width;
    int m_Height;
};

std::map<QString, SSceneEntry>& Scenes();

struct CSceneRegistration {
    CSceneRegistration(const char* aName, SceneMaker aMake, int aWidth, int aHeight);
};

// A library in several scripts and depths, as a learner's library looks; returns its folder.
QString WriteFixtureLibrary(const QString& aRoot);
std::shared_ptr<NmMtrlMgr::CMtrlMgr> FixtureMtrlMgr(const QString& aRoot);

// A material of twelve two-line dialogues in three paragraphs over a 40 s tone ("<aRoot>/night"),
// loaded, with a few difficulty marks: what the learning and editing scenes show.
std::shared_ptr<NmMtrlInfo::IMtrlInfo> NightMaterial(const QString& aRoot);

} // namespace ParlaScreens
