package android.content;

/** Signature stub of the Android SDK class (only what the app uses). */
public abstract class BroadcastReceiver {
    public abstract void onReceive(Context context, Intent intent);
}
