package org.orvel.game;

import android.app.Activity;
import android.content.ClipData;
import android.content.ClipboardManager;
import android.content.Context;
import android.util.Log;
import java.util.function.Consumer;

/**
 * The system clipboard, used on the UI thread: the system lets an app read it only while
 * one of its windows has the focus. A failure of the system's clipboard is logged, and a
 * read that fails answers "".
 */
public final class AndroidClipboard implements TextClipboard {
    private static final String TAG = "Orvel";
    private final Activity activity;

    public AndroidClipboard(Activity activity) {
        this.activity = activity;
    }

    @Override
    public void setText(String text) {
        activity.runOnUiThread(() -> {
            try {
                manager().setPrimaryClip(
                        ClipData.newPlainText(activity.getString(R.string.clipboard_label), text));
            } catch (RuntimeException e) {  // a text too large for the system to take
                Log.w(TAG, "cannot copy " + text.length() + " characters: " + e);
            }
        });
    }

    @Override
    public void requestText(Consumer<String> done) {
        activity.runOnUiThread(() -> {
            CharSequence text = null;
            try {
                ClipData clip = manager().getPrimaryClip();
                if (clip != null && clip.getItemCount() > 0) {
                    text = clip.getItemAt(0).coerceToText(activity);
                }
            } catch (RuntimeException e) {
                Log.w(TAG, "cannot read the clipboard: " + e);
            }
            done.accept(text == null ? "" : text.toString());
        });
    }

    private ClipboardManager manager() {
        return (ClipboardManager) activity.getSystemService(Context.CLIPBOARD_SERVICE);
    }
}
