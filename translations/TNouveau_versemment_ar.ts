<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TNouveau_versemment</name>
    <message><source>Nouveau Versement</source><translation>تسديد جديد</translation></message>
    <message><source>Valider</source><translation>تأكيد</translation></message>
    <message><source>Nouveau versement</source><translation>تسديد جديد</translation></message>
    <message><source>Client n°</source><translation>رقم المتعامل</translation></message>
    <message><source>Date Versement</source><translation>التاريخ</translation></message>
    <message><source>Mode. Reglement</source><translation>نمط التسديد</translation></message>
    <message><source>Montant</source><translation>المبلغ</translation></message>
    <message><source>Num Piece</source><translation>رقم الوثيقة</translation></message>
    <message><source>Remarque</source><translation>تعليق</translation></message>
    <message><source>Observation</source><translation>الملاحظة</translation></message>
    <message><source>Annuler</source><translation>إلغاء</translation></message>
    <message><source>Veuillez saisir une date valide (jj/mm/aaaa).</source><translation>الرجاء إدخال تاريخ صحيح (يوم/شهر/سنة).</translation></message>
    <message><source>Effacer</source><translation>مسح</translation></message>
    <message><source>Aujourd&apos;hui</source><translation>اليوم</translation></message>
    <message><source>Montant non valide : des chiffres, un signe - devant et deux décimales au plus.</source><translation>مبلغ غير صالح: أرقام، وإشارة - في البداية، ورقمان عشريان على الأكثر.</translation></message>
    <message><source>Montant non valide : douze chiffres au plus avant les décimales.</source><translation>مبلغ غير صالح: اثنا عشر رقمًا على الأكثر قبل الفاصلة العشرية.</translation></message>
    <message><source>Montant non valide : un seul signe décimal (virgule ou point), les milliers séparés par des espaces.</source><translation>مبلغ غير صالح: فاصلة عشرية واحدة فقط (فاصلة أو نقطة)، والآلاف مفصولة بمسافات.</translation></message>
    <message><source>Montant non valide : deux décimales au plus.</source><translation>مبلغ غير صالح: رقمان عشريان على الأكثر.</translation></message>
</context>
</TS>
