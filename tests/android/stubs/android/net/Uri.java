package android.net;

/** Signature stub of the Android SDK class (only what the app uses). */
public abstract class Uri {
    public static Uri parse(String uriString) { throw new RuntimeException("Stub!"); }
}
