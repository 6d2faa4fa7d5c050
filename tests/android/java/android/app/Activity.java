package android.app;

// Stands in for Android's activity class, so the bridge reads the field by its real type.
public class Activity {}
