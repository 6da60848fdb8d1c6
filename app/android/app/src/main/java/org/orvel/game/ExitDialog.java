package org.orvel.game;

import android.app.Activity;
import android.app.AlertDialog;

/** The platform's question before the app ends (the game's "Quite" request). */
public final class ExitDialog {
    private ExitDialog() {}

    /**
     * Asks on the UI thread whether to leave; {@code onQuit} runs when the player says
     * yes. No, the back key and a touch outside only close the dialog.
     */
    public static void show(Activity activity, Runnable onQuit) {
        activity.runOnUiThread(() -> {
            if (activity.isFinishing()) return;
            new AlertDialog.Builder(activity)
                    .setMessage(R.string.exit_message)
                    .setPositiveButton(R.string.exit_yes, (dialog, which) -> onQuit.run())
                    .setNegativeButton(R.string.exit_no, (dialog, which) -> dialog.dismiss())
                    .setCancelable(true)
                    .show();
        });
    }
}
