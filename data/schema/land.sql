-- The land and property pages.
-- Each page table holds one row per person; its box columns follow the keys.

CREATE TABLE _LP1 (
    PERSONNO LONG,
    "5_16" TEXT(20)
);
CREATE UNIQUE INDEX PERSONNO ON _LP1 (PERSONNO);

CREATE TABLE _LP2 (
    PERSONNO LONG,
    "5_21" TEXT(20),
    "5_43" TEXT(20),
    "5_44" TEXT(20)
);
CREATE UNIQUE INDEX PERSONNO ON _LP2 (PERSONNO);
