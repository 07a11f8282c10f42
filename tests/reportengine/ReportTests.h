#pragma once

class QObject;

// The test classes of the report engine, run one after the other by main().
QObject *newSqlCipherDriverTests();
QObject *newExpressionTests();
QObject *newLayoutTests();
QObject *newPreviewTests();
QObject *newPhotoRoadTests();
QObject *newProcessTests();
