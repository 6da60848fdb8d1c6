package android.content;

/** Signature stub of the Android SDK class (only what the app uses). */
public class ActivityNotFoundException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    public ActivityNotFoundException() { throw new RuntimeException("Stub!"); }
}
