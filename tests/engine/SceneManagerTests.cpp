// Scenes by index: a load is carried out at the end of the frame; an index the build does not
// list is refused with a log line and the scene stays.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "tests/engine/TestWorld.h"

namespace engine {
namespace {

TEST(SceneManager, LoadsTheSceneOfTheIndexAtTheEndOfTheFrame) {
    ServiceScope services;
    enginetest::TestWorld t;
    SceneManager::SetBuildList(
        {[](World&) { GameObject::Create("First"); }, [](World&) { GameObject::Create("Second"); }});
    GameObject::Create("First");
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_NE(GameObject::FindByName("First"), nullptr);
    t.Frame();
    EXPECT_EQ(GameObject::FindByName("First"), nullptr);
    EXPECT_NE(GameObject::FindByName("Second"), nullptr);
    t.world.Quit();
}

class SceneManagerRefuses : public ::testing::TestWithParam<int> {};

TEST_P(SceneManagerRefuses, AnIndexOutsideTheBuild) {
    ServiceScope services;
    enginetest::TestWorld t;
    SceneManager::SetBuildList({[](World&) { GameObject::Create("Only"); }});
    GameObject::Create("Here");
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene(GetParam()));
    t.Frame();
    EXPECT_NE(GameObject::FindByName("Here"), nullptr);
    EXPECT_EQ(log.Count("cannot be loaded: the build lists 1 scenes"), 1u);
    t.world.Quit();
}

INSTANTIATE_TEST_SUITE_P(Indices, SceneManagerRefuses, ::testing::Values(-1, 1, 7));

TEST(SceneManager, WithoutABuildListNothingLoads) {
    ServiceScope services;
    Services::Reset<SceneManager::BuildList>();
    enginetest::TestWorld t;
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene(1));
    EXPECT_EQ(log.Count("the build lists 0 scenes"), 1u);
}

}  // namespace
}  // namespace engine
