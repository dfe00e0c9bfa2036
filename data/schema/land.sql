-- The land and property pages.
-- Each page table holds one row per person; its box columns follow the keys.

CREATE TABLE _LP1 (
    PERSONNO LONG
);
CREATE UNIQUE INDEX PERSONNO ON _LP1 (PERSONNO);

CREATE TABLE _LP2 (
    PERSONNO LONG
);
CREATE UNIQUE INDEX PERSONNO ON _LP2 (PERSONNO);
