package android.app;

/** Signature stub of the Android SDK class (only what the app uses). */
public class AlarmManager {
    public static final int RTC_WAKEUP = 0;
    public static final int RTC = 1;

    public void set(int type, long triggerAtMillis, PendingIntent operation) {
        throw new RuntimeException("Stub!");
    }
    public void cancel(PendingIntent operation) { throw new RuntimeException("Stub!"); }
}
