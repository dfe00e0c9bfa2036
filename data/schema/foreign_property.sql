-- Foreign page 4, one row per foreign property.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _FR4 (
    PERSONNO LONG,
    COPY SHORT
);
CREATE INDEX PERSONNO ON _FR4 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _FR4 (PERSONNO, COPY);
