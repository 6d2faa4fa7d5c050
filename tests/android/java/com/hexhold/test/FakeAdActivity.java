package com.hexhold.test;

import java.util.ArrayList;
import java.util.List;

// Plays the publisher's ad SDK on the current activity: records every call it gets, in order, and
// sends reports back through the player's entry point, from the calling thread or another one.
public final class FakeAdActivity extends android.app.Activity {
  private static final List<String> calls = new ArrayList<>();

  public static synchronized void install() {
    calls.clear();
    FakePlayer.currentActivity = new FakeAdActivity();
  }

  public static synchronized void uninstall() {
    FakePlayer.currentActivity = null;
  }

  // Every call since the last take, one per line, in UTF-8.
  public static synchronized byte[] takeCalls() {
    String out = String.join("\n", calls);
    calls.clear();
    return out.getBytes(java.nio.charset.StandardCharsets.UTF_8);
  }

  public static void report(String method, String json) {
    FakePlayer.nativeSendMessage("SDKManager", method, json);
  }

  public static void reportFromThread(String method, String json) throws InterruptedException {
    Thread sender = new Thread(() -> report(method, json));
    sender.start();
    sender.join();
  }

  // A report whose text is `count` copies of `unit`.
  public static void reportRepeated(String method, String unit, int count) {
    report(method, unit.repeat(count));
  }

  private static synchronized void record(String call) {
    calls.add(call);
  }

  private static void init(String name, String adId, String openId, int param, int limit) {
    record(name + "(" + adId + "," + openId + "," + param + "," + limit + ")");
  }

  public void initBanner(String adId, String openId, int param, int limit) {
    init("initBanner", adId, openId, param, limit);
  }

  public void initInterstitialAd(String adId, String openId, int param, int limit) {
    init("initInterstitialAd", adId, openId, param, limit);
  }

  public void initRewardVideo(String adId, String openId, int param, int limit) {
    init("initRewardVideo", adId, openId, param, limit);
  }

  public void initNativeBanner(String adId, String openId, int param, int limit) {
    init("initNativeBanner", adId, openId, param, limit);
  }

  public void initNativePatch(String adId, String openId, int param, int limit) {
    init("initNativePatch", adId, openId, param, limit);
  }

  public void initNativeInterstitialAd(String adId, String openId, int param, int limit) {
    init("initNativeInterstitialAd", adId, openId, param, limit);
  }

  public void initSpecAd(String adId, String openId, int param, int limit) {
    init("initSpecAd", adId, openId, param, limit);
  }

  public void initFullVideo(String adId, String openId, int param, int limit) {
    init("initFullVideo", adId, openId, param, limit);
  }

  public void showBanner(int param) { record("showBanner(" + param + ")"); }

  public void closeBanner(int param) { record("closeBanner(" + param + ")"); }

  public void showInterstitialAd(int param) { record("showInterstitialAd(" + param + ")"); }

  public void showRewardVideo(int param) { record("showRewardVideo(" + param + ")"); }

  public void showNativeBanner(int param) { record("showNativeBanner(" + param + ")"); }

  public void closeNativeBanner(int param) { record("closeNativeBanner(" + param + ")"); }

  public void showNativePatch(int param) { record("showNativePatch(" + param + ")"); }

  public void closeNativePatch(int param) { record("closeNativePatch(" + param + ")"); }

  public void showNativeInterstitialAd(int param) {
    record("showNativeInterstitialAd(" + param + ")");
  }

  public void closeNativeInterstitialAd(int param) {
    record("closeNativeInterstitialAd(" + param + ")");
  }

  public void showSpecAd(int param) { record("showSpecAd(" + param + ")"); }

  public void showFullVideo(int param) { record("showFullVideo(" + param + ")"); }

  public void onQuitGame() { record("onQuitGame()"); }

  public void showToast(String msg) { record("showToast(" + msg + ")"); }

  // Throws, so the bridge's handling of a failing SDK can be seen.
  public void crash(int param) { throw new IllegalStateException("crash " + param); }
}
