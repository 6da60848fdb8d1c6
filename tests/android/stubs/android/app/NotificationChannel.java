package android.app;

/** Signature stub of the Android SDK class (only what the app uses). */
public final class NotificationChannel {
    public NotificationChannel(String id, CharSequence name, int importance) {
        throw new RuntimeException("Stub!");
    }
}
