#pragma once

#include <jni.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/NativeBridge.h"

// The Java side reached through JNI, as on Android: every call is a void method of the app's
// current activity, read from a static field of the engine's player class; messages arrive
// through the player class's static native method
//   static native void nativeSendMessage(String target, String method, String argument);
// from any Java thread, and are queued until the main thread takes them.
//
// Strings cross as UTF-16 both ways (never JNI's modified UTF-8), so every Unicode text
// survives; a message longer than `maxMessageBytes` is dropped with one log line.
class JniNativeBridge : public engine::NativeBridge {
 public:
  struct Settings {
    std::string playerClass = "com/hexhold/game/HexholdPlayer";
    std::string activityField = "currentActivity";
    std::string activityType = "Landroid/app/Activity;";
    size_t maxMessageBytes = size_t{1} << 20;
  };

  // On the main thread, attached to `vm`. Without the player class or an activity the bridge
  // says so once and every call is skipped.
  JniNativeBridge(JavaVM* vm, const Settings& settings);
  ~JniNativeBridge() override;
  JniNativeBridge(const JniNativeBridge&) = delete;
  JniNativeBridge& operator=(const JniNativeBridge&) = delete;

  // Whether an activity was found to call.
  bool Ready() const { return activity_ != nullptr; }

  bool Call(std::string_view method, std::span<const Argument> arguments) override;
  void TakeMessages(std::vector<Message>& out) override;

 private:
  static void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring target, jstring method,
                                        jstring argument);

  JNIEnv* Env() const;
  bool Attach(JNIEnv* env);
  void RegisterEntryPoint(JNIEnv* env);
  jmethodID Method(JNIEnv* env, std::string_view method, std::span<const Argument> arguments);
  void Receive(Message message);

  JavaVM* vm_ = nullptr;
  Settings settings_;
  jclass playerClass_ = nullptr;
  jobject activity_ = nullptr;
  jclass activityClass_ = nullptr;
  std::unordered_map<std::string, jmethodID> methods_;  // by name and signature
  std::string signature_;
  std::mutex inboxMutex_;
  std::vector<Message> inbox_;
};
