package android.os;

/** Signature stub of the Android SDK class (only what the app uses). */
public final class Bundle {}
