#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "app/android/JniNativeBridge.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Scene.h"
#include "game/ads/OrvanBridge.h"
#include "tests/support/BridgeCalls.h"

namespace {

using OrvanAdManager::OrvanBridge;

// Null until JvmEnvironment::SetUp has created the VM, so the fixture and the test without an
// activity check it before their first JNI call.
JavaVM* vm = nullptr;

// One JVM for the whole program (a process can start only one), with the Java stand-in of the
// ad SDK on its class path.
class JvmEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // JavaVMOption holds plain char pointers, so both option texts are named, non-const locals
    // that outlive the JNI_CreateJavaVM call.
    std::string classPath = std::string("-Djava.class.path=") + HEXHOLD_JAVA_CLASSES;
    // Makes the VM use fewer operating system signals, which leaves SIGINT and SIGTERM to the test
    // program.
    std::string reduceSignals = "-Xrs";
    JavaVMOption options[2];
    options[0].optionString = classPath.data();
    options[1].optionString = reduceSignals.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // An option the VM does not know fails its creation here instead of being ignored.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK)
        << "cannot start a Java VM";
  }
};

// Registered during static initialisation, so SetUp runs before the first test. GoogleTest owns
// the object and deletes it.
const testing::Environment* const jvm = testing::AddGlobalTestEnvironment(new JvmEnvironment);

// A JNIEnv belongs to one thread. This gives the calling thread's, and null on a thread that is
// not attached to the VM; the thread that created the VM is attached.
JNIEnv* Env() {
  void* env = nullptr;
  vm->GetEnv(&env, JNI_VERSION_1_6);
  return static_cast<JNIEnv*>(env);
}

// Returns a new local reference on each call, which the helpers below delete when they are done
// with it.
jclass Sdk() {
  return Env()->FindClass("com/hexhold/test/FakeAdActivity");
}

// The variable arguments go to Java unconverted, so their C++ types must match `signature`
// exactly. A failed ASSERT returns from this helper alone: the calling test runs on, marked as
// failed.
void CallStatic(const char* name, const char* signature, ...) {
  JNIEnv* env = Env();
  jclass sdk = Sdk();
  jmethodID method = env->GetStaticMethodID(sdk, name, signature);
  ASSERT_NE(method, nullptr) << name;
  va_list args;
  va_start(args, signature);
  env->CallStaticVoidMethodV(sdk, method, args);
  va_end(args);
  // A Java exception left pending would make most later JNI calls invalid, so it is looked for
  // right after the call.
  ASSERT_FALSE(env->ExceptionCheck()) << name;
  env->DeleteLocalRef(sdk);
}

// NewStringUTF expects modified UTF-8. It equals plain UTF-8 for the texts used here, which hold
// no zero character and nothing beyond the basic plane.
jstring JavaText(const std::string& text) {
  return Env()->NewStringUTF(text.c_str());
}

// Sends a report from the Java side, on the calling thread or on a Java thread of its own.
void Report(const std::string& method, const std::string& json, bool fromThread = false) {
  CallStatic(fromThread ? "reportFromThread" : "report", "(Ljava/lang/String;Ljava/lang/String;)V",
             JavaText(method), JavaText(json));
}

// The calls arrive as one byte array with a newline between entries, so the text needs no
// conversion from modified UTF-8. An empty array gives an empty list, not a list with one empty
// entry.
std::vector<std::string> TakeCalls() {
  JNIEnv* env = Env();
  jclass sdk = Sdk();
  jmethodID take = env->GetStaticMethodID(sdk, "takeCalls", "()[B");
  auto bytes = static_cast<jbyteArray>(env->CallStaticObjectMethod(sdk, take));
  std::string all(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
  env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(all.size()),
                          reinterpret_cast<jbyte*>(all.data()));
  env->DeleteLocalRef(bytes);
  env->DeleteLocalRef(sdk);
  std::vector<std::string> calls;
  size_t start = 0;
  // For "a\nb" the first pass finds the newline at 1, keeps "a" and moves start to 2; the second
  // finds none, keeps "b" and stops.
  while (!all.empty() && start <= all.size()) {
    const size_t end = all.find('\n', start);
    // Without a further newline `end` is npos, and the huge length that results makes substr take
    // the rest of the text.
    calls.push_back(all.substr(start, end - start));
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return calls;
}

JniNativeBridge::Settings TestSettings() {
  JniNativeBridge::Settings settings;
  settings.playerClass = "com/hexhold/test/FakePlayer";
  return settings;
}

// The game's SDK bridge on the JNI bridge to the Java stand-in; callbacks are written down.
class JniNativeBridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(vm, nullptr);
    CallStatic("install", "()V");
    native = std::make_unique<JniNativeBridge>(vm, TestSettings());
    ASSERT_TRUE(native->Ready());
    scene.Build("Bridge", [&](engine::SceneObject& root) {
      bridge = &root.AddComponent<OrvanBridge>();
      bridge->native = native.get();
    });
    // The letter tells the channels apart in `raised`: an interstitial close with parameter "1" is
    // written down as "I1".
    bridge->RewardCompleteCallBack.Subscribe<&JniNativeBridgeTest::Raised<'R'>>(this);
    bridge->InterstitialCloseCallBack.Subscribe<&JniNativeBridgeTest::Raised<'I'>>(this);
    bridge->NativeBannerCloseCallBack.Subscribe<&JniNativeBridgeTest::Raised<'B'>>(this);
    bridge->NativeInterstitialCloseCallBack.Subscribe<&JniNativeBridgeTest::Raised<'N'>>(this);
    bridge->NativePatchCloseCallBack.Subscribe<&JniNativeBridgeTest::Raised<'P'>>(this);
  }
  void TearDown() override { CallStatic("uninstall", "()V"); }

  template <char Kind>
  void Raised(const std::string& param) {
    raised.push_back(std::string(1, Kind) + param);
  }

  engine::LogCapture log;
  // Declared before the scene, so it is destroyed after it: the scene's OrvanBridge holds a raw
  // pointer to this object.
  std::unique_ptr<JniNativeBridge> native;
  engine::Scene scene;
  OrvanBridge* bridge = nullptr;
  std::vector<std::string> raised;
};

TEST_F(JniNativeBridgeTest, EveryCallReachesTheActivityWithItsArgumentsInOrder) {
  testsupport::CallEveryBridgeOperation(*bridge);
  EXPECT_EQ(TakeCalls(), testsupport::EveryBridgeOperationCall());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JniNativeBridgeTest, ReportsFromAnyJavaThreadArriveInOrderOnTheMainThread) {
  bridge->ShowRewardVideo(3);
  // The ready, show and click reports raise nothing and log nothing, even with an empty text. Of
  // the others, type 30 gives I1, 60 gives B4, 61 gives N6, 80 gives P5 and the completed 40 gives
  // R3, all in a single step.
  Report("onAdReady", R"({"type":"40","param":"3","msg":""})");
  Report("onAdShow", "");
  Report("onAdClick", "");
  Report("onAdClose", R"({"type":"30","param":"1","msg":"closed"})", true);
  Report("onAdFailed", R"({"type":"60","param":"4","msg":"no fill"})");
  Report("onAdClose", R"({"type":"61","param":"6","msg":""})", true);
  Report("onAdFailed", R"({"type":"80","param":"5","msg":""})");
  Report("onAdComplete", R"({"type":"40","param":"3","msg":"完成"})", true);
  EXPECT_TRUE(raised.empty());  // nothing runs before the main thread takes the messages
  scene.Step(0.1f);
  EXPECT_EQ(raised, (std::vector<std::string>{"I1", "B4", "N6", "P5", "R3"}));
  EXPECT_FALSE(bridge->IsRequestReward());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JniNativeBridgeTest, RewardFailureShowsTheToastThroughJava) {
  bridge->ShowRewardVideo(3);
  // Drops the call made by ShowRewardVideo, so that the toast is the one entry left to compare.
  TakeCalls();
  Report("onAdFailed", R"({"type":"40","param":"3","msg":""})");
  scene.Step(0.1f);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"showToast(广告加载失败)"});
}

TEST_F(JniNativeBridgeTest, MalformedReportsCostOneLogLineAndNoAction) {
  // With a reward request open for slot 3, a bad report taken as a good one would show up as an
  // entry in `raised` or as a closed request; both are checked at the end.
  bridge->ShowRewardVideo(3);
  const std::vector<std::pair<std::string, std::string>> reports{
      {"onAdComplete", "{\"type\":\"40\",\"param\":"},
      {"onAdComplete", R"({"type":"41","param":"3"})"},
      {"onAdClose", R"({"type":"99","param":"3"})"},
      {"onAdComplete", R"({"param":"3"})"},
      {"onAdComplete", R"({"type":"40"})"},
      {"onAdComplete", R"({"type":"40","param":"three"})"},
      {"onAdComplete", R"({"type":"40","param":"3","msg":")" + std::string(100000, 'x') + "\"}"},
      {"onAdVanish", R"({"type":"40","param":"3"})"},
  };
  for (const auto& [method, json] : reports) {
    SCOPED_TRACE(method + " " + json.substr(0, 50));
    log.Clear();
    Report(method, json);
    scene.Step(0.1f);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  log.Clear();
  CallStatic("reportRepeated", "(Ljava/lang/String;Ljava/lang/String;I)V", JavaText("onAdComplete"),
             JavaText("汉"), jint{1000000});
  scene.Step(0.1f);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(bridge->IsRequestReward());
}

TEST_F(JniNativeBridgeTest, MissingOrThrowingJavaMethodsAreLoggedNotFatal) {
  const std::array<engine::NativeBridge::Argument, 1> slot{int32_t{1}};
  EXPECT_FALSE(native->Call("noSuchMethod", slot));
  EXPECT_FALSE(native->Call("noSuchMethod", slot));  // remembered as missing
  EXPECT_FALSE(native->Call("crash", slot));
  // Two calls but one line, as the missing method is remembered. The signature in the log comes
  // from the argument: a single int32_t gives (I)V.
  EXPECT_EQ(log.Count("noSuchMethod(I)V"), 1u);
  EXPECT_EQ(log.Count("IllegalStateException: crash 1"), 1u);
  // A later call still gets through, which shows that the exception thrown by `crash` was not left
  // pending.
  bridge->ShowBanner(2);
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"showBanner(2)"});
}

// Uses no fixture, since the fixture would install an activity. The explicit uninstall makes the
// result independent of the tests run before.
TEST(JniNativeBridgeWithoutActivity, SaysSoOnceAndSkipsEveryCall) {
  ASSERT_NE(vm, nullptr);
  CallStatic("uninstall", "()V");
  engine::LogCapture log;
  JniNativeBridge native(vm, TestSettings());
  EXPECT_FALSE(native.Ready());
  const std::array<engine::NativeBridge::Argument, 1> slot{int32_t{1}};
  EXPECT_FALSE(native.Call("showBanner", slot));
  // The one line covers both the construction without an activity and the skipped call.
  EXPECT_EQ(log.Lines().size(), 1u);

  JniNativeBridge::Settings unknown = TestSettings();
  unknown.playerClass = "com/hexhold/test/NoSuchPlayer";
  JniNativeBridge missing(vm, unknown);
  EXPECT_FALSE(missing.Ready());
}

}  // namespace
