package com.hexhold.test;

// Plays the engine's player class: the current activity and the message entry point.
public final class FakePlayer {
  public static android.app.Activity currentActivity;

  public static native void nativeSendMessage(String target, String method, String argument);

  private FakePlayer() {}
}
