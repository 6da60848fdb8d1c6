package android.content;

/** Signature stub of the Android SDK class (only what the app uses). */
public class ClipData {
    public static class Item {
        public CharSequence coerceToText(Context context) { throw new RuntimeException("Stub!"); }
    }

    public static ClipData newPlainText(CharSequence label, CharSequence text) {
        throw new RuntimeException("Stub!");
    }
    public int getItemCount() { throw new RuntimeException("Stub!"); }
    public Item getItemAt(int index) { throw new RuntimeException("Stub!"); }
}
