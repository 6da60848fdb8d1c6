package org.orvel.game;

import android.app.Activity;
import android.app.AlarmManager;
import android.app.PendingIntent;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.os.Build;

/**
 * The game's local reminders ("showLocalNotification", "cancelLocalNotification"): an
 * inexact alarm per id wakes {@link ReminderReceiver}, which posts the text through the
 * notification manager. Scheduling an id again replaces its alarm.
 */
public final class Reminders {
    static final String EXTRA_TEXT = "org.orvel.game.reminder.text";
    static final String EXTRA_ID = "org.orvel.game.reminder.id";
    private static final String POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";

    private Reminders() {}

    /** Shows {@code text} in {@code delaySeconds} seconds under notification {@code id}. */
    public static void schedule(Context context, String text, int delaySeconds, int id) {
        Context app = context.getApplicationContext();
        Intent intent = new Intent(app, ReminderReceiver.class)
                .putExtra(EXTRA_TEXT, text)
                .putExtra(EXTRA_ID, id);
        PendingIntent alarm = PendingIntent.getBroadcast(app, id, intent,
                PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
        long at = System.currentTimeMillis() + Math.max(0, delaySeconds) * 1000L;
        alarms(app).set(AlarmManager.RTC_WAKEUP, at, alarm);
    }

    /** Drops the alarm of {@code id} and the notification it may already have posted. */
    public static void cancel(Context context, int id) {
        Context app = context.getApplicationContext();
        Intent intent = new Intent(app, ReminderReceiver.class);
        PendingIntent alarm = PendingIntent.getBroadcast(app, id, intent,
                PendingIntent.FLAG_NO_CREATE | PendingIntent.FLAG_IMMUTABLE);
        if (alarm != null) {
            alarms(app).cancel(alarm);
            alarm.cancel();
        }
        ReminderReceiver.notifications(app).cancel(id);
    }

    /** Asks once for the permission to post notifications where the system wants it asked. */
    public static void requestPermission(Activity activity) {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU
                && activity.checkSelfPermission(POST_NOTIFICATIONS) != PackageManager.PERMISSION_GRANTED) {
            activity.requestPermissions(new String[] {POST_NOTIFICATIONS}, 1);
        }
    }

    private static AlarmManager alarms(Context context) {
        return (AlarmManager) context.getSystemService(Context.ALARM_SERVICE);
    }
}
