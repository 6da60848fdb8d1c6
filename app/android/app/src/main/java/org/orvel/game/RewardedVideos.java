package org.orvel.game;

import android.app.Activity;

/**
 * A rewarded video network. The edition activity plays one video per request of the game;
 * an implementation wraps the network's SDK (loading ahead, showing full screen, the
 * reward callback) and reports each video's end exactly once.
 */
public interface RewardedVideos {
    /**
     * How a video ended; called once per {@link #show}, on the UI thread, with the amount
     * of the reward the network gives the placement (0 when it gives none).
     */
    interface Listener {
        void onFinished(boolean watched, int rewardAmount);
    }

    /** The activity was created: initialise the SDK and load the first video. */
    void start(Activity activity);

    /**
     * Shows a video for the game's request ("KivADOKPig", ...), which an implementation may
     * use as the placement. With no video ready the listener hears {@code false} at once.
     */
    void show(Activity activity, String request, Listener listener);

    /** The activity is destroyed. */
    void stop();
}
