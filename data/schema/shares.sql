-- The share schemes pages; page 2 has one row per share event.
-- Each page table holds one row per person, and per copy where it has COPY; its box columns follow the keys.

CREATE TABLE _SS1 (
    PERSONNO LONG,
    COPY SHORT,
    "2_31" TEXT(20)
);
CREATE INDEX PERSONNO ON _SS1 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SS1 (PERSONNO, COPY);

CREATE TABLE _SS2 (
    PERSONNO LONG,
    COPY SHORT
);
CREATE INDEX PERSONNO ON _SS2 (PERSONNO);
CREATE UNIQUE INDEX COPY ON _SS2 (PERSONNO, COPY);
