package android.content.pm;

/** Signature stub of the Android SDK class (only what the app uses). */
public class ApplicationInfo {
    public int icon;
    public int labelRes;
}
