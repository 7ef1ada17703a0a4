/*
 * Checks the life of objects and components in a context: the order of their callbacks, building
 * from templates, destruction at once, delayed or from inside a callback, look-up by name, and
 * state that belongs to one context. A recording component writes its callbacks to a list that the
 * tests compare whole, so an extra or missing call fails as well as a wrong order. Start and
 * Update come from RunFrame, while the other callbacks come straight from the call that causes
 * them.
 */
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/GameObject.h"

using namespace platform;

namespace {

// Notes each callback as "id:what". Until log is set it notes nothing, so tests that need just
// some component can add one without a list.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  void Note(const char* what) {
    if (log) log->push_back(id + ":" + what);
  }
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

}  // namespace

TEST(ObjectModel, LifeCycleRunsInOrder) {
  std::vector<std::string> log;  // outlives the context, whose teardown still reports
  Context ctx;
  auto& object = ctx.CreateObject("A", &ctx.SceneRoot());
  auto& rec = object.AddComponent<Recorder>();
  rec.log = &log;  // set after Awake on an active object, as for any AddComponent
  rec.id = "a";
  ctx.RunFrame(1 / 60.f);
  // Switching off and on again repeats disable and enable, but neither Awake nor Start.
  object.SetActive(false);
  object.SetActive(true);
  ctx.Destroy(&object);
  // No awake or enable at the head, since both ran inside AddComponent before the list was set.
  // Destroy disables first, and it reports without waiting for another frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update", "a:disable", "a:enable", "a:disable", "a:destroy"}));
}

TEST(ObjectModel, TemplateCloneIsWiredBeforeAwake) {
  std::vector<std::string> log;  // outlives the context, whose teardown still reports
  Context ctx;
  // The builder runs inside Instantiate, and callbacks wait until it has returned; otherwise Awake
  // would find no list and leave no note. The clone already has its name by then, as the recorded
  // id shows.
  ctx.RegisterTemplate("Thing", [&](GameObject& root) {
    auto& rec = root.AddComponent<Recorder>();
    rec.log = &log;
    rec.id = root.Name();
    auto& child = ctx.CreateObject("Child", &root);
    auto& inner = child.AddComponent<Recorder>();
    inner.log = &log;
    inner.id = "child";
  });
  GameObject* clone = ctx.Instantiate("Thing", &ctx.SceneRoot());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Name(), "Thing(Clone)");
  // The root's awake and enable both come before the child's. There is no start, as no frame has
  // run.
  EXPECT_EQ(log, (std::vector<std::string>{"Thing(Clone):awake", "Thing(Clone):enable", "child:awake", "child:enable"}));
}

// The typed look-up gives the root's component, or null with one error line and nothing left
// in the scene, for a name no template has and for a root without that component.
TEST(ObjectModel, TypedInstantiateGivesTheRootsComponentOrNullWithOneLine) {
  Context ctx;
  ctx.RegisterTemplate("Recorded", [](GameObject& root) { root.AddComponent<Recorder>(); });
  ctx.RegisterTemplate("Bare", [](GameObject&) {});
  Recorder* recorder = ctx.Instantiate<Recorder>("Recorded", &ctx.SceneRoot());
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->Owner().Name(), "Recorded(Clone)");
  EXPECT_TRUE(ctx.GetLog().Lines().empty());

  EXPECT_EQ(ctx.Instantiate<Recorder>("Recordd", &ctx.SceneRoot()), nullptr);
  // The root is built here before the component is found missing, so this is the case that could
  // leave an object behind.
  EXPECT_EQ(ctx.Instantiate<Recorder>("Bare", &ctx.SceneRoot()), nullptr);
  ctx.RunFrame(1 / 60.f);
  std::vector<std::string> errors;
  for (const Log::Line& line : ctx.GetLog().Lines())
    if (line.level == Log::Level::Error) errors.push_back(line.text);
  EXPECT_EQ(errors, (std::vector<std::string>{"Instantiate : no template named Recordd",
                                              "Instantiate : template Bare has no such component at its root"}));
  EXPECT_EQ(ctx.Find("Bare(Clone)"), nullptr);
  // The one child is the clone of Recorded; neither failed call has added to the scene.
  EXPECT_EQ(ctx.SceneRoot().ChildCount(), 1);
}

TEST(ObjectModel, RefsToDestroyedObjectsReadEmpty) {
  Context ctx;
  auto& object = ctx.CreateObject("A", &ctx.SceneRoot());
  auto& child = ctx.CreateObject("B", &object);
  auto& component = child.AddComponent<Recorder>();
  Ref<GameObject> refObject(object), refChild(child);
  Ref<Recorder> refComponent(component);
  // Destroying the parent takes its child and the child's component along, and the refs read empty
  // at once, before any memory is released.
  ctx.Destroy(&object);
  EXPECT_FALSE(refObject);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refComponent);
  EXPECT_EQ(ctx.Find("A"), nullptr);
  ctx.CollectGarbage();  // memory released; the refs stay empty
  EXPECT_EQ(refChild.Get(), nullptr);
}

TEST(ObjectModel, DestroyInsideCallbacksIsSafe) {
  // Destroys another object and then its own owner while the frame is still going through updates.
  // Its victim was created after it, so that object's own update may still lie ahead in the same
  // frame.
  struct Killer : Component {
    GameObject* victim = nullptr;
    void Update() override {
      Ctx().Destroy(victim);
      Ctx().Destroy(&Owner());
    }
  };
  Context ctx;
  auto& a = ctx.CreateObject("A", &ctx.SceneRoot());
  auto& b = ctx.CreateObject("B", &ctx.SceneRoot());
  b.AddComponent<Recorder>();
  a.AddComponent<Killer>().victim = &b;
  ctx.RunFrame(1 / 60.f);
  // A second frame shows that nothing of the destroyed objects is still visited.
  ctx.RunFrame(1 / 60.f);
  EXPECT_EQ(ctx.SceneRoot().ChildCount(), 0);
}

TEST(ObjectModel, DelayedDestroyUsesGameTime) {
  Context ctx;
  auto& object = ctx.CreateObject("A", &ctx.SceneRoot());
  Ref<GameObject> ref(object);
  ctx.Destroy(&object, 0.5f);
  // 29 frames of 1/60 s come to about 0.483 s, just short of the delay.
  for (int i = 0; i < 29; ++i) ctx.RunFrame(1 / 60.f);
  EXPECT_TRUE(ref);
  ctx.GetTime().timeScale = 0;
  // A further second of frames at time scale 0 adds no game time, so the object has to survive
  // them.
  for (int i = 0; i < 60; ++i) ctx.RunFrame(1 / 60.f);
  EXPECT_TRUE(ref);
  ctx.GetTime().timeScale = 1;
  // The 30th frame reaches 0.5 s only up to rounding; the 31st is clearly past it.
  ctx.RunFrame(1 / 60.f);
  ctx.RunFrame(1 / 60.f);
  EXPECT_FALSE(ref);
}

TEST(ObjectModel, FindByNameAndPathSeesOnlyActiveObjects) {
  Context ctx;
  auto& a = ctx.CreateObject("A", &ctx.SceneRoot());
  auto& b = ctx.CreateObject("B", &a);
  ctx.CreateObject("C", &b);
  EXPECT_EQ(ctx.Find("A/B/C"), b.Child(0));
  EXPECT_EQ(ctx.Find("C"), b.Child(0));
  // C itself stays active but is hidden along with its parent. FindChild, below, still reaches it
  // through the inactive object.
  b.SetActive(false);
  EXPECT_EQ(ctx.Find("C"), nullptr);
  EXPECT_EQ(ctx.Find("A/B"), nullptr);
  EXPECT_EQ(a.FindChild("B/C"), b.Child(0));
}

TEST(ObjectModel, SiblingIndexFollowsChildOrder) {
  Context ctx;
  auto& parent = ctx.CreateObject("P", &ctx.SceneRoot());
  auto& first = ctx.CreateObject("0", &parent);
  auto& second = ctx.CreateObject("1", &parent);
  EXPECT_EQ(first.SiblingIndex(), 0);
  EXPECT_EQ(second.SiblingIndex(), 1);
  // Moving the second child to the front pushes the first one back to index 1.
  second.SetSiblingIndex(0);
  EXPECT_EQ(first.SiblingIndex(), 1);
}

TEST(ObjectModel, GlobalsBelongToOneRun) {
  struct Counter {
    int value = 0;
  };
  {
    Context ctx;
    // The value is made on first use with its defaults; the fresh context below starts from 0
    // because the first one, and its globals, ended with the block.
    ctx.Global<Counter>().value = 7;
    EXPECT_EQ(Context::Current().Global<Counter>().value, 7);
  }
  Context fresh;
  EXPECT_EQ(fresh.Global<Counter>().value, 0);
}
