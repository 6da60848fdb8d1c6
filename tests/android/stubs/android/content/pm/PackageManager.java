package android.content.pm;

import android.content.Intent;

/** Signature stub of the Android SDK class (only what the app uses). */
public abstract class PackageManager {
    public static final int PERMISSION_GRANTED = 0;

    public abstract Intent getLaunchIntentForPackage(String packageName);
}
