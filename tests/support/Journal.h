/*
 * Turns engine callbacks into strings such as "a:Awake", so a test can check the order of calls
 * across several objects: probes given the same vector append to it as they are called.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// A component that writes every lifecycle call it gets into a shared journal as "name:Event".
class JournalProbe : public engine::Component {
 public:
  // The journal is held by reference, so it must outlive the probe, up to and including its
  // OnDestroy.
  JournalProbe(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}

  bool recordFrames = false;  // Update / LateUpdate / FixedUpdate too

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { NoteFrame("FixedUpdate"); }
  void Update() override { NoteFrame("Update"); }
  void LateUpdate() override { NoteFrame("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* what) { journal_.push_back(name_ + ":" + what); }
  // Per-frame calls are dropped unless recordFrames is set, which keeps them from burying the
  // one-off events.
  void NoteFrame(const char* what) {
    if (recordFrames) {
      Note(what);
    }
  }

  std::string name_;
  std::vector<std::string>& journal_;
};
