package org.orvel.game;

import android.app.Activity;
import android.content.ClipData;
import android.content.ClipboardManager;
import android.content.Context;
import java.util.function.Consumer;

/**
 * The system clipboard, used on the UI thread: the system lets an app read it only while
 * one of its windows has the focus.
 */
public final class AndroidClipboard implements TextClipboard {
    private final Activity activity;

    public AndroidClipboard(Activity activity) {
        this.activity = activity;
    }

    @Override
    public void setText(String text) {
        activity.runOnUiThread(() -> manager().setPrimaryClip(
                ClipData.newPlainText(activity.getString(R.string.clipboard_label), text)));
    }

    @Override
    public void requestText(Consumer<String> done) {
        activity.runOnUiThread(() -> {
            ClipData clip = manager().getPrimaryClip();
            CharSequence text = clip == null || clip.getItemCount() == 0
                    ? null : clip.getItemAt(0).coerceToText(activity);
            done.accept(text == null ? "" : text.toString());
        });
    }

    private ClipboardManager manager() {
        return (ClipboardManager) activity.getSystemService(Context.CLIPBOARD_SERVICE);
    }
}
