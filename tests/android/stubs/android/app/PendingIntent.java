package android.app;

import android.content.Context;
import android.content.Intent;

/** Signature stub of the Android SDK class (only what the app uses). */
public final class PendingIntent {
    public static final int FLAG_NO_CREATE = 1 << 29;
    public static final int FLAG_UPDATE_CURRENT = 1 << 27;
    public static final int FLAG_IMMUTABLE = 1 << 26;

    private PendingIntent() {}

    public static PendingIntent getBroadcast(Context context, int requestCode, Intent intent, int flags) {
        throw new RuntimeException("Stub!");
    }
    public static PendingIntent getActivity(Context context, int requestCode, Intent intent, int flags) {
        throw new RuntimeException("Stub!");
    }
    public void cancel() { throw new RuntimeException("Stub!"); }
}
