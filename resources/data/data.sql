-- The save database: one row per persisted key of the game state record. Rows are
-- created with their defaults the first time the record loads them.
CREATE TABLE IF NOT EXISTS params (
    key TEXT PRIMARY KEY NOT NULL,
    value TEXT
);
