-- The employment pages, one row per employment.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _EP1 (
    PERSONNO LONG,
    COPY SHORT
);
CREATE INDEX PERSONNO ON _EP1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _EP1 (PERSONNO, COPY);

CREATE TABLE _EP2 (
    PERSONNO LONG,
    COPY SHORT
);
CREATE INDEX PERSONNO ON _EP2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _EP2 (PERSONNO, COPY);
