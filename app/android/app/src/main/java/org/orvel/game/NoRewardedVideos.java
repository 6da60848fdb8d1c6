package org.orvel.game;

import android.app.Activity;

/**
 * The network of a build without one: no video is ever ready, so every request ends
 * unwatched at once (the game offers the reward again later).
 */
public final class NoRewardedVideos implements RewardedVideos {
    @Override
    public void start(Activity activity) {}

    @Override
    public void show(Activity activity, String request, Listener listener) {
        listener.onFinished(false, 0);
    }

    @Override
    public void stop() {}
}
