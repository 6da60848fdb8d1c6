package android.app;

import android.content.Context;
import android.content.DialogInterface;

/** Signature stub of the Android SDK class (only what the app uses). */
public class AlertDialog implements DialogInterface {
    @Override public void cancel() { throw new RuntimeException("Stub!"); }
    @Override public void dismiss() { throw new RuntimeException("Stub!"); }

    public static class Builder {
        public Builder(Context context) { throw new RuntimeException("Stub!"); }
        public Builder setTitle(int titleId) { throw new RuntimeException("Stub!"); }
        public Builder setMessage(int messageId) { throw new RuntimeException("Stub!"); }
        public Builder setPositiveButton(int textId, DialogInterface.OnClickListener listener) {
            throw new RuntimeException("Stub!");
        }
        public Builder setNegativeButton(int textId, DialogInterface.OnClickListener listener) {
            throw new RuntimeException("Stub!");
        }
        public Builder setCancelable(boolean cancelable) { throw new RuntimeException("Stub!"); }
        public Builder setOnCancelListener(DialogInterface.OnCancelListener listener) {
            throw new RuntimeException("Stub!");
        }
        public AlertDialog show() { throw new RuntimeException("Stub!"); }
    }
}
