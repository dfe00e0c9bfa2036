-- Foreign page 1.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _FR1 (
    PERSONNO LONG,
    COPY SHORT
);
CREATE INDEX PERSONNO ON _FR1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _FR1 (PERSONNO, COPY);
