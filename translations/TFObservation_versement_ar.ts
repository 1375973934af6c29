<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TFObservation_versement</name>
    <message><source>Observation de Versement</source><translation>ملاحظات التسديدات</translation></message>
    <message><source>N°</source><translation>الرقم</translation></message>
    <message><source>Libellé</source><translation>التسمية</translation></message>
    <message><source>Observation</source><translation>الملاحظة</translation></message>
    <message><source>Nouveau</source><translation>جديد</translation></message>
    <message><source>Modifier</source><translation>تعديل</translation></message>
    <message><source>Valider</source><translation>تأكيد</translation></message>
    <message><source>Annuler</source><translation>إلغاء</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
    <message><source>Supprimer</source><translation>حذف</translation></message>
    <message><source>Le N° doit être un nombre entier.</source><translation>يجب أن يكون الرقم عددا صحيحا.</translation></message>
    <message><source>Voulez-vous supprimer cette observation ?</source><translation>هل تريد حذف هذه الملاحظة ؟</translation></message>
</context>
</TS>
