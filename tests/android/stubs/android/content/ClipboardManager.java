package android.content;

/** Signature stub of the Android SDK class (only what the app uses). */
public class ClipboardManager {
    public void setPrimaryClip(ClipData clip) { throw new RuntimeException("Stub!"); }
    public ClipData getPrimaryClip() { throw new RuntimeException("Stub!"); }
}
