/*
 * Calls void methods on an Android activity and queues text messages sent back from Java. The
 * constructor finds the player class and activity and registers the native entry point; Call then
 * converts its arguments, looks the method up through a cache and invokes it, while
 * NativeSendMessage fills the inbox that TakeMessages empties. The cache and the signature buffer
 * have no lock, so Call belongs to one thread at a time. Messages may come from other threads, so
 * the inbox and the pointer to the live bridge each have a mutex.
 */
#include "app/android/JniNativeBridge.h"

#include <cstdint>
#include <utility>

#include "engine/core/Log.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Held from the lookup of current until the message is queued, so a bridge cannot be destroyed
// halfway through a delivery. inboxMutex_ may be taken while this is held, never the reverse.
std::mutex currentMutex;
JniNativeBridge* current = nullptr;

// Decodes one code point of UTF-8 at `at`, moving past it; malformed input gives U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) {
    return lead;
  }
  // The number of continuation bytes, or -1 when the lead is itself a continuation byte. The test
  // for -1 comes before the cast to size_t, which would turn it into a huge number.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4 || at + static_cast<size_t>(extra) > text.size()) {
    return kReplacement;
  }
  // The mask keeps the lead's payload bits. For the bytes C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
  // 0x29 gives U+00E9.
  char32_t point = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at]);
    // The byte that does not fit is not consumed, so the next call reads it as a lead and a valid
    // character after a broken one survives.
    if ((next & 0xC0) != 0x80) {
      return kReplacement;
    }
    point = (point << 6) | (next & 0x3F);
    ++at;
  }
  // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  const char32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return kReplacement;
  }
  return point;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const char32_t point = NextCodePoint(text, at);
    if (point >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(point));
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (point >> 6)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

std::string ToUtf8(const jchar* chars, jsize length) {
  std::string out;
  out.reserve(static_cast<size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    char32_t point = chars[i];
    // A high surrogate followed by a low one is one code point, and ++i skips the second half:
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner becomes
    // U+FFFD, as UTF-8 has no form for it.
    if (point >= 0xD800 && point <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 &&
        chars[i + 1] <= 0xDFFF) {
      point = 0x10000 + ((point - 0xD800) << 10) + (chars[++i] - 0xDC00);
    } else if (point >= 0xD800 && point <= 0xDFFF) {
      point = kReplacement;
    }
    AppendUtf8(out, point);
  }
  return out;
}

// The text of a Java string; empty for null.
std::string Text(JNIEnv* env, jstring text) {
  if (text == nullptr) {
    return {};
  }
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (chars == nullptr) {
    return {};
  }
  std::string out = ToUtf8(chars, length);
  env->ReleaseStringChars(text, chars);
  return out;
}

// The UTF-8 length a Java string will have, without converting it.
size_t Utf8Length(JNIEnv* env, jstring text) {
  // JNI counts modified UTF-8, with 6 bytes for a character above U+FFFF and 2 for U+0000, so the
  // figure is never below the size Text produces.
  return text == nullptr ? 0 : static_cast<size_t>(env->GetStringUTFLength(text));
}

// Clears a pending Java exception and logs what threw; false when there was none.
bool ClearException(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) {
    return false;
  }
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before the lookups below, because JNI permits very few calls while an exception is
  // pending. Should toString throw as well, that is cleared too and the generic reason stays.
  env->ExceptionClear();
  std::string reason = "a Java exception";
  if (thrown != nullptr) {
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
      auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      if (!env->ExceptionCheck()) {
        reason = Text(env, text);
      }
      env->ExceptionClear();
      env->DeleteLocalRef(text);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
  }
  engine::Log::Warning("native bridge: " + std::string(what) + " failed: " + reason);
  return true;
}

// Anything but an int32_t is passed as a String: a number and a text give (ILjava/lang/String;)V.
void BuildSignature(std::string& signature, std::span<const engine::NativeBridge::Argument> args) {
  signature = "(";
  for (const auto& argument : args) {
    signature += std::holds_alternative<int32_t>(argument) ? "I" : "Ljava/lang/String;";
  }
  signature += ")V";
}

}  // namespace

JniNativeBridge::JniNativeBridge(JavaVM* vm, const Settings& settings)
    : vm_(vm), settings_(settings) {
  JNIEnv* env = Env();
  if (env == nullptr || !Attach(env)) {
    engine::Log::Warning("native bridge: no activity of " + settings_.playerClass +
                         " to call; Java calls are skipped");
  }
  // Messages need the player class alone, so they still arrive when no activity was found.
  if (env != nullptr && playerClass_ != nullptr) {
    RegisterEntryPoint(env);
  }
}

JniNativeBridge::~JniNativeBridge() {
  {
    // Waits for a delivery in progress; later ones find null and are dropped. If a newer bridge
    // has taken over, its pointer stays.
    std::lock_guard lock(currentMutex);
    if (current == this) {
      current = nullptr;
    }
  }
  JNIEnv* env = Env();
  if (env == nullptr) {
    return;
  }
  for (jobject ref :
       {static_cast<jobject>(playerClass_), activity_, static_cast<jobject>(activityClass_)}) {
    if (ref != nullptr) {
      env->DeleteGlobalRef(ref);
    }
  }
}

// A JNIEnv is valid only on its own thread, so it is fetched at each use instead of stored. The
// result is null on a thread not attached to the VM.
JNIEnv* JniNativeBridge::Env() const {
  void* env = nullptr;
  if (vm_ == nullptr || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

bool JniNativeBridge::Attach(JNIEnv* env) {
  jclass player = env->FindClass(settings_.playerClass.c_str());
  if (ClearException(env, "finding " + settings_.playerClass) || player == nullptr) {
    return false;
  }
  // Global references outlive the native frame that local ones belong to; the destructor deletes
  // them. This one is kept even when a later step fails, for the constructor to register the entry
  // point on.
  playerClass_ = static_cast<jclass>(env->NewGlobalRef(player));
  env->DeleteLocalRef(player);
  jfieldID field = env->GetStaticFieldID(playerClass_, settings_.activityField.c_str(),
                                         settings_.activityType.c_str());
  if (ClearException(env, "reading " + settings_.activityField) || field == nullptr) {
    return false;
  }
  jobject activity = env->GetStaticObjectField(playerClass_, field);
  if (activity == nullptr) {
    return false;
  }
  activity_ = env->NewGlobalRef(activity);
  jclass type = env->GetObjectClass(activity);
  activityClass_ = static_cast<jclass>(env->NewGlobalRef(type));
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
  return true;
}

void JniNativeBridge::RegisterEntryPoint(JNIEnv* env) {
  static char name[] = "nativeSendMessage";
  static char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  const JNINativeMethod method{name, signature, reinterpret_cast<void*>(&NativeSendMessage)};
  if (env->RegisterNatives(playerClass_, &method, 1) != JNI_OK) {
    ClearException(env, "registering nativeSendMessage");
    return;
  }
  std::lock_guard lock(currentMutex);
  current = this;
}

jmethodID JniNativeBridge::Method(JNIEnv* env, std::string_view method,
                                  std::span<const Argument> arguments) {
  BuildSignature(signature_, arguments);
  std::string key = std::string(method) + signature_;
  if (auto found = methods_.find(key); found != methods_.end()) {
    return found->second;
  }
  jmethodID id = env->GetMethodID(activityClass_, std::string(method).c_str(), signature_.c_str());
  if (ClearException(env, "finding " + key)) {
    id = nullptr;
  }
  // A failed lookup is stored as null too, so a missing method is searched for and logged once per
  // signature.
  methods_.emplace(std::move(key), id);
  return id;
}

bool JniNativeBridge::Call(std::string_view method, std::span<const Argument> arguments) {
  JNIEnv* env = Env();
  if (env == nullptr || activity_ == nullptr) {
    return false;
  }
  jmethodID id = Method(env, method, arguments);
  if (id == nullptr) {
    return false;
  }
  std::vector<jvalue> values(arguments.size());
  std::vector<jobject> locals;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (const auto* number = std::get_if<int32_t>(&arguments[i])) {
      values[i].i = *number;
    } else {
      const std::u16string text = ToUtf16(std::get<std::string_view>(arguments[i]));
      jstring string = env->NewString(reinterpret_cast<const jchar*>(text.data()),
                                      static_cast<jsize>(text.size()));
      if (ClearException(env, std::string(method) + " argument")) {
        string = nullptr;
      }
      values[i].l = string;
      locals.push_back(string);
    }
  }
  // No lock is held here, so the Java method may itself call nativeSendMessage.
  env->CallVoidMethodA(activity_, id, values.data());
  const bool threw = ClearException(env, std::string(method));
  // Local references otherwise last until native code returns to Java, so repeated calls from a
  // long-running loop would pile them up.
  for (jobject local : locals) {
    if (local != nullptr) {
      env->DeleteLocalRef(local);
    }
  }
  return !threw;
}

void JniNativeBridge::TakeMessages(std::vector<Message>& out) {
  std::lock_guard lock(inboxMutex_);
  for (Message& message : inbox_) {
    // Appended in order of arrival; whatever out already holds stays.
    out.push_back(std::move(message));
  }
  inbox_.clear();
}

void JniNativeBridge::Receive(Message message) {
  std::lock_guard lock(inboxMutex_);
  inbox_.push_back(std::move(message));
}

void JNICALL JniNativeBridge::NativeSendMessage(JNIEnv* env, jclass, jstring target, jstring method,
                                                jstring argument) {
  std::lock_guard lock(currentMutex);
  if (current == nullptr) {
    return;
  }
  // Measured before converting, so an oversized message is never copied. The three parts count
  // together, and a total equal to the limit passes.
  const size_t length =
      Utf8Length(env, target) + Utf8Length(env, method) + Utf8Length(env, argument);
  if (length > current->settings_.maxMessageBytes) {
    engine::Log::Warning("native bridge: a message of " + std::to_string(length) +
                         " bytes is over the limit and dropped");
    return;
  }
  current->Receive({Text(env, target), Text(env, method), Text(env, argument)});
}
