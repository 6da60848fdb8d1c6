package org.orvel.game;

import android.app.Activity;
import java.util.HashMap;
import java.util.Map;
import java.util.function.IntConsumer;

/**
 * The game's video requests and the answers it waits for: the code of a watched video,
 * and for the casino and the piggy bank the code of one that was not watched.
 */
public final class VideoRequests {
    /** No answer is sent. */
    public static final int NONE = 0;

    /** Answer codes of one request. */
    public static final class Answers {
        public final int watched;
        public final int notWatched;

        Answers(int watched, int notWatched) {
            this.watched = watched;
            this.notWatched = notWatched;
        }
    }

    private static final Map<String, Answers> ANSWERS = new HashMap<>();

    static {
        ANSWERS.put("KivADOKSJ", new Answers(1, NONE));
        ANSWERS.put("KivADOKAuto", new Answers(2, NONE));
        ANSWERS.put("KivADOKShopZS", new Answers(3, NONE));
        ANSWERS.put("KivADOKSkillReset", new Answers(4, NONE));
        ANSWERS.put("KivADOKDuBo", new Answers(5, 6));
        ANSWERS.put("KivADOKPig", new Answers(7, 8));
        ANSWERS.put("KivADOKBox", new Answers(9, NONE));
        ANSWERS.put("KivADOK2xCoin", new Answers(10, NONE));
    }

    private VideoRequests() {}

    /** The answers of a video request, or null when {@code request} is not one. */
    public static Answers answersFor(String request) {
        return ANSWERS.get(request);
    }

    /** The code that tells the game how the video of {@code request} ended (NONE: no answer). */
    public static int answerFor(String request, boolean watched) {
        Answers answers = ANSWERS.get(request);
        if (answers == null) return NONE;
        return watched ? answers.watched : answers.notWatched;
    }

    /**
     * Plays the video of {@code request} and hands its answer code to {@code answer} (not
     * called when there is none). False when {@code request} is not a video request.
     */
    public static boolean play(Activity activity, RewardedVideos videos, String request,
                               IntConsumer answer) {
        if (!ANSWERS.containsKey(request)) return false;
        videos.show(activity, request, watched -> {
            int code = answerFor(request, watched);
            if (code != NONE) answer.accept(code);
        });
        return true;
    }
}
